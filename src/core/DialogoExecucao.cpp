/*
 * While executando_ is set, done, reject and a close of the window only call pedeParada and keep
 * the dialog open; otherwise aoFechar runs, then the dialog closes.
 */
#include "core/DialogoExecucao.h"

#include <QCloseEvent>

void TDialogoExecucao::done(int r)
{
    if (executando_) {
        pedeParada();
        return;
    }
    aoFechar();
    QDialog::done(r);
}

void TDialogoExecucao::reject()
{
    done(QDialog::Rejected);
}

void TDialogoExecucao::closeEvent(QCloseEvent *e)
{
    if (executando_) {
        e->ignore();
        pedeParada();
        return;
    }
    QDialog::closeEvent(e);
}
