#pragma once
// What the record checks and the month scans share: the line break of
// their messages and the columns they read; the month as their callers
// give it, the values they bind, their shared dataset opened on a query,
// their progress window and the amounts their messages quote.
#include "platform/text/Decimal.h"

#include <QString>
#include <QVariantMap>
#include <optional>

class TClientDataSet;

namespace varredura {

// The line break inside a finding's texts.
inline const QString CR = QStringLiteral("\r");
// A column of the current row as text.
QString texto(TClientDataSet &CDS, const char *coluna);
// Empty or blank.
bool vazio(const QString &s);
// A code read as an integer: empty is 0; a text that is no number has no
// value, so it is in no court table and matches no row of a code table.
std::optional<int> codigoInteiro(const QString &s);

// The month as the callers give it ("'05'" or "01"), as a number.
int mesDe(const QString &M);
// :PESSOA, :MES and :ANO of a scan: values are bound, whatever quotes they
// carry.
QVariantMap entidadeMesAno(const QString &PESSOA, const QString &M, const QString &A);
// The dataset closed, its index cleared, the query set with the values its
// parameters name, opened on its first row.
void abre(TClientDataSet &q, const QString &sql, const QVariantMap &params = {});
// An amount as the scans' messages quote it ("1.234,56").
QString moeda(const Decimal &v);

// The progress window of a scan, opened with the notice given and closed
// on every path.
class Janela {
public:
    explicit Janela(const QString &aviso,
                    const QString &titulo = QStringLiteral("Aguarde: Verificando Inconsistências."));
    ~Janela();
    Janela(const Janela &) = delete;
    Janela &operator=(const Janela &) = delete;
};

}  // namespace varredura
