#pragma once
// The progress window of long runs and the text-command protocol its owners
// drive it with: "CRIAR", "ZERAR", "TOTAL", "INC", "DESTRUIR".
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>
#include <functional>

class TFrmAguarde : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAguarde(QWidget *owner = nullptr);
    QLabel *LblAviso, *lblTitulo;
    QProgressBar *progresso;

    // The completed parts back to none.
    void zera();
    // The number of parts.
    void total(int partes);
    // One more completed part, up to the total. The bar takes it when its
    // fill moves by a pixel, and at the last part: setting the bar formats
    // its text and asks the style, which costs more than a row of a run.
    void avanca();
    // The completed parts, those the bar has not shown yet included.
    int passos() const { return progresso->value() + pendentes_; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int pendentes_ = 0;  // parts counted that the bar does not show yet
};

// What a data module receives from the dialog that owns the run.
using TProgresso = std::function<void(const QString &comando, const QString &aviso, const QString &titulo, int qtde)>;

// Carries out one command on the window held in `janela` (created by
// "CRIAR" with `owner` as parent, freed and forgotten by "DESTRUIR").
// "ZERAR", "TOTAL" and "INC" without a window and unknown commands do nothing.
void Progresso(QPointer<TFrmAguarde> &janela, QWidget *owner, const QString &comando, const QString &aviso,
               const QString &titulo, int qtde);

// The two-argument form of the protocol that the carried-over settlement
// update drives: "CRIAR" shows the window with `aviso` and `titulo` and sets
// its total to `qtde`, "INCREMENTA" adds one step, "DESTRUIR" frees it; any
// other command does nothing.
void ProgressoContagem(QPointer<TFrmAguarde> &janela, QWidget *owner, const QString &comando, int qtde,
                       const QString &aviso, const QString &titulo);

// The window the checks use.
extern QPointer<TFrmAguarde> FrmAguarde;
