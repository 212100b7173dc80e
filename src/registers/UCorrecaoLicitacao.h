#pragma once
// The tender corrections: the month a tender is sent in, the tenders of
// earlier years sent with the opening remittance, the opinions' responsible
// documents and the tender items' budget lines (with the expense search).
#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TComboBox;
class TDBGrid;
class TDBMemo;
class TEdit;
class TMaskEdit;

// The modality name of a tender's modality code; empty for another code.
QString nomeModalidade(const QString &modlic);
// The names the searches offer (every modality but the auction).
QStringList modalidadesPesquisa();

// The send-month rule: "" stays empty, 0 to 12 become "00" to "12"; any
// other text is refused (false).
bool normalizaMesEnvio(const QString &texto, QString &mes);

// The list of tenders of the two send dialogs.
class TFrmListaLicitacao : public QDialog {
    Q_OBJECT
public:
    TClientDataSet CdsLicitacao{QStringLiteral("CdsLicitacao")};
    TDBGrid *Grid;
    TDBMemo *MemoDiscr;
    TMaskEdit *EdNumLicit;
    TEdit *EdAno = nullptr;
    TComboBox *CbModalidade;
    TEdit *EdNumModalidade;
    QPushButton *BtnPesquisar, *BtnFechar;

    void FormShow();
    void BtnPesquisarClick();
    void BtnFecharClick();

protected:
    // `anteriores`: the tenders of earlier years only, and only the send
    // month written; otherwise every year up to the working one.
    TFrmListaLicitacao(QWidget *parent, bool anteriores);
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    QWidget *pesquisa;

private:
    bool aberta_ = false;
};

class TFrmLicitacaoEnvioMes : public TFrmListaLicitacao {
    Q_OBJECT
public:
    explicit TFrmLicitacaoEnvioMes(QWidget *parent = nullptr);
};

class TFrmLicitacaoSitua : public TFrmListaLicitacao {
    Q_OBJECT
public:
    explicit TFrmLicitacaoSitua(QWidget *parent = nullptr);
    // A click on the send cell: "00" becomes empty, anything else "00".
    void alternaAbertura();
};

class TFrmCorrigirParecerLicitacao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCorrigirParecerLicitacao(QWidget *parent = nullptr);
    TClientDataSet CdsParecer{QStringLiteral("CdsParecer")};
    TDBGrid *Grid;
    TDBMemo *MemoDiscr;
    TComboBox *CbBimestre;
    TEdit *EdExercicio;
    TMaskEdit *EdNumLicit;
    QLabel *LblRegistros, *LblAjuda;
    QPushButton *BtnPesquisar, *BtnSalvar, *BtnVoltar;

    void FormShow();
    void BtnPesquisarClick();
    void BtnSalvarClick();
    void BtnVoltarClick();
    // Whether the row's responsible document is drawn as a problem.
    static bool documentoComProblema(const QString &tipo, const QString &documento);

protected:
    void showEvent(QShowEvent *e) override;
};

class TFrmLocalizaDespesa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLocalizaDespesa(QWidget *parent = nullptr);
    TClientDataSet CdsDespesa{QStringLiteral("CdsDespesa")};
    TDBGrid *Grid;
    TMaskEdit *EdLocal, *EdFuncional, *EdCategoria;
    QPushButton *BtnPesquisar, *BtnConfirmar, *BtnCancelar;
    void FormShow();
    void BtnPesquisarClick();

protected:
    void showEvent(QShowEvent *e) override;
};

class TFrmLicitacaoItemFicha : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLicitacaoItemFicha(QWidget *parent = nullptr);
    TClientDataSet CdsItem{QStringLiteral("CdsItem")};
    TDBGrid *Grid;
    TDBMemo *MemoDiscr;
    TEdit *EdNumLicit, *EdAno, *EdNumModalidade;
    TComboBox *CbModalidade;
    QPushButton *BtnPesquisar, *BtnFechar;
    // Where F2 lets the test choose a line (the expense search, shown).
    std::function<int(TFrmLocalizaDespesa &)> mostraPesquisa;

    void FormShow();
    void BtnPesquisarClick();
    void localizaFicha();  // F2

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
