#pragma once
// The main window: an MDI frame with the group bar of every function on its
// left, the client, working year and version in its status bar.
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <functional>
#include <memory>

class QMdiArea;
class QStackedWidget;
class QStatusBar;
class QTimer;
class QToolButton;
class TEvFocusColor;
class TEvXPStyle;
class TGroupBar;
class TGroupBarGroup;
namespace db {
class Statement;
}

class TFrmPrincipalOrvandel : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipalOrvandel(QWidget *parent = nullptr);
    ~TFrmPrincipalOrvandel() override;

    QToolButton *SbSair = nullptr;
    QStackedWidget *PC = nullptr;
    QWidget *TS_AM = nullptr, *TS_PCA = nullptr;
    TGroupBar *GbPrinc = nullptr;
    QWidget *PCenter = nullptr, *PLeft = nullptr, *PRight = nullptr;
    QMdiArea *MdiArea = nullptr;
    QLabel *PnMarquee = nullptr, *Exerc = nullptr, *PnRelogio = nullptr, *vrs = nullptr, *PnLayout = nullptr,
           *CLI = nullptr;
    QMenu *PopLog = nullptr;
    // The look of every form and the focused control's highlight.
    TEvXPStyle *EvXPStyle1 = nullptr;
    TEvFocusColor *EvFocusColor1 = nullptr;

    // The start-up steps; true when every step ran.
    bool FormShow();
    void FormResize();
    // Closes and frees the open MDI child (if any), then shows the form of
    // `buttonName` maximised as the only child.
    void AbrirFilho(const QString &buttonName);
    QWidget *ActiveMDIChild() const;
    // Shows the centre panel again when no child is open.
    void FormPaint();
    void SbSairClick();
    void Verifica_Fonte_VESPRA();
    // Buttons that must not run without a working year.
    void habilitaFuncoes(bool enabled);

    // Start-up housekeeping of the sequencing area, wired in by the program:
    // the ledger manager's creation (refreshes the sequence ledger) and the
    // default funding-source seeder.
    static inline std::function<void(QWidget *)> aoIniciarLedger;
    static inline std::function<void()> aoAtualizarFontes;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void FormCreate();
    void buildGroups();
    // The two-line captions start-up gives the sequence update and the
    // funding-source buttons.
    void legendasDoInicio();
    void buttonClicked(QToolButton *button);
    void SbAcaoApuraClick();
    // A button whose form is not part of this build yet.
    void naoDisponivel();
    void SmLogErrosClick(QToolButton *button);
    void setMarquee();
    // Closes and frees the open MDI child, without a question.
    void fecharFilho();

    bool shown_ = false;
    QTimer *clock_ = nullptr, *marquee_ = nullptr;
    QString marqueeText_;
    int marqueePos_ = 0;
    std::unique_ptr<db::Statement> QrA;
};

extern TFrmPrincipalOrvandel *FrmPrincipalOrvandel;
