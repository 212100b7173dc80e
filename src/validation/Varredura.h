#pragma once
// What the month scans share: the month as their callers give it, the
// values they bind, their shared dataset opened on a query, their progress
// window and the amounts their messages quote.
#include "platform/text/Decimal.h"

#include <QString>
#include <QVariantMap>

class TClientDataSet;

namespace varredura {

// The month as the callers give it ("'05'" or "01"), as a number.
int mesDe(const QString &M);
// :PESSOA, :MES and :ANO of a scan: values are bound, whatever quotes they
// carry.
QVariantMap entidadeMesAno(const QString &PESSOA, const QString &M, const QString &A);
// The dataset closed, its index cleared, the query set with the values its
// parameters name, opened on its first row.
void abre(TClientDataSet &q, const QString &sql, const QVariantMap &params);
// An amount as the scans' messages quote it ("1.234,56").
QString moeda(const Decimal &v);

// The progress window of a scan, opened with the notice given and closed
// on every path.
class Janela {
public:
    explicit Janela(const QString &aviso);
    ~Janela();
    Janela(const Janela &) = delete;
    Janela &operator=(const Janela &) = delete;
};

}  // namespace varredura
