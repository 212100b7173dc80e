#include "registers/Edicao.h"

#include "core/BaseDados.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/Dialogs.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QWidget>

bool salvaContado(TClientDataSet &cds, int maxErros)
{
    if (cds.State() == dsEdit || cds.State() == dsInsert)
        cds.Post();
    db::Connection &c = DM->Conexao;
    if (!c.InTransaction())
        c.StartTransaction();
    QStringList motivos;
    auto anterior = cds.OnReconcileError;
    cds.OnReconcileError = [&](TClientDataSet &ds, const EReconcileError &e, TUpdateKind k, TReconcileAction &a) {
        if (!motivos.contains(e.message()))
            motivos << e.message();
        if (anterior)
            anterior(ds, e, k, a);
        a = raSkip;  // the row stays pending, for correction
    };
    const auto devolve = qScopeGuard([&] { cds.OnReconcileError = anterior; });
    try {
        Erros = cds.ChangeCount() > 0 ? cds.ApplyUpdates(maxErros) : 0;
    } catch (...) {
        if (c.InTransaction())
            c.Rollback();
        throw;
    }
    if (Erros != 0) {
        c.Rollback();
        ui::messageBox(QStringLiteral("Erro"),
                       QStringLiteral("Erro ao Gravar o Registro!") +
                           (motivos.isEmpty() ? QString() : QStringLiteral("\r") + motivos.join(QStringLiteral("\r"))),
                       ui::Icon::Error);
        return false;
    }
    c.Commit();
    return true;
}

void cancelaEdicao(TClientDataSet &cds)
{
    if (cds.State() == dsEdit || cds.State() == dsInsert)
        cds.Cancel();
    if (DM->Conexao.InTransaction())
        DM->Conexao.Rollback();
    if (cds.Active() && cds.ChangeCount() > 0)
        cds.CancelUpdates();
}

namespace {
class Setas : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *w = qobject_cast<QWidget *>(o);
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (!w || !(k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down || k == Qt::Key_Up))
            return false;
        QWidget *proximo = w;
        do
            proximo = k == Qt::Key_Up ? proximo->previousInFocusChain() : proximo->nextInFocusChain();
        while (proximo != w && !(proximo->isEnabled() && proximo->isVisible() && (proximo->focusPolicy() & Qt::TabFocus)));
        proximo->setFocus(k == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
};
}  // namespace

void navegacaoPorSetas(QWidget *form)
{
    auto *filtro = new Setas(form);
    for (QLineEdit *e : form->findChildren<QLineEdit *>())
        e->installEventFilter(filtro);
}
