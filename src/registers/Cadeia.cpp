/*
 * Sets up a client dataset to edit a query's rows while writing back only chosen columns of one
 * table. It can also apply each change as soon as it is posted or deleted, reporting refused rows
 * and cancelling them.
 */
#include "registers/Cadeia.h"

#include "core/BaseDados.h"
#include "core/uAppException.h"
#include "platform/data/ClientDataSet.h"

#include <QScopeGuard>

void cadeia(TClientDataSet &ds, const QString &sql, const QString &tabela, const QString &chaves,
            const QStringList &escritos)
{
    ds.Connection = &DM->Conexao;
    ds.setCommandText(sql);
    ds.ProviderTable = tabela;
    ds.KeyFields = chaves;
    ds.UpdateMode = upWhereKeyOnly;
    const QStringList keys = chaves.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // The flags are applied in AfterOpen, so they are set anew on every open. Field names match
    // regardless of case, and a field in neither list gets no flags and is never written.
    ds.AfterOpen = [keys, escritos](TClientDataSet &d) {
        for (int i = 0; i < d.FieldCount(); ++i) {
            TField *f = d.Fields(i);
            if (keys.contains(f->FieldName(), Qt::CaseInsensitive))
                f->ProviderFlags = pfInUpdate | pfInWhere | pfInKey;
            else if (escritos.contains(f->FieldName(), Qt::CaseInsensitive))
                f->ProviderFlags = pfInUpdate | pfInWhere;
            else
                f->ProviderFlags = 0;
        }
    };
}

int gravaPendentes(TClientDataSet &ds)
{
    if (!ds.Active() || ds.ChangeCount() == 0)
        return 0;
    auto anterior = ds.OnReconcileError;
    ds.OnReconcileError = [](TClientDataSet &, const EReconcileError &e, TUpdateKind, TReconcileAction &a) {
        Tratar_Erro(e.message());
        a = raCancel;  // the row shows what the database holds
    };
    // The previous handler comes back even when ApplyUpdates throws.
    const auto devolve = qScopeGuard([&] { ds.OnReconcileError = anterior; });
    return ds.ApplyUpdates(-1);
}

void gravaNoPost(TClientDataSet &ds)
{
    // Replaces any AfterPost or AfterDelete handler the dataset already had.
    ds.AfterPost = [](TClientDataSet &d) { gravaPendentes(d); };
    ds.AfterDelete = [](TClientDataSet &d) { gravaPendentes(d); };
}
