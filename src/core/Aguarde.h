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

protected:
    void paintEvent(QPaintEvent *e) override;
};

// What a data module receives from the dialog that owns the run.
using TProgresso = std::function<void(const QString &comando, const QString &aviso, const QString &titulo, int qtde)>;

// Carries out one command on the window held in `janela` (created by
// "CRIAR" with `owner` as parent, freed and forgotten by "DESTRUIR").
// "ZERAR", "TOTAL" and "INC" without a window and unknown commands do nothing.
void Progresso(QPointer<TFrmAguarde> &janela, QWidget *owner, const QString &comando, const QString &aviso,
               const QString &titulo, int qtde);

// The window the checks use.
extern QPointer<TFrmAguarde> FrmAguarde;
