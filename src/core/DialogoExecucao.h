#pragma once
// A dialog that runs its work with its window open. While the run lasts,
// Escape and closing the window ask the run to stop and keep the window: the
// run still owns its files and its progress window, and ends by itself.
#include <QDialog>

class TDialogoExecucao : public QDialog {
public:
    using QDialog::QDialog;
    bool Executando() const { return executando_; }

    void done(int r) override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;
    // The dialog's Cancel during a run: asks the run to stop.
    virtual void pedeParada() = 0;
    // Just before the window closes with no run going.
    virtual void aoFechar() {}

    bool executando_ = false;
};
