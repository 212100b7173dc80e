/*
 * Helpers the scans share: reading columns, parsing codes and months, binding :PESSOA, :MES and
 * :ANO, opening the shared dataset, and a progress window that Janela opens and closes with its
 * own lifetime.
 */
#include "validation/Varredura.h"

#include "platform/data/ClientDataSet.h"
#include "platform/text/Formats.h"
#include "validation/UMsg.h"

namespace varredura {

QString texto(TClientDataSet &CDS, const char *coluna)
{
    return CDS.FieldByName(QLatin1StringView(coluna))->AsString();
}

bool vazio(const QString &s)
{
    return s.trimmed().isEmpty();
}

std::optional<int> codigoInteiro(const QString &s)
{
    const QString t = s.trimmed();
    // Empty counts as code 0, not as a missing value; " 12 " gives 12 and "12a" gives no value.
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

int mesDe(const QString &M)
{
    QString m = M;
    // "'05'" and "01" give 5 and 1; a text without a number gives 0.
    return m.remove(QLatin1Char('\'')).trimmed().toInt();
}

QVariantMap entidadeMesAno(const QString &PESSOA, const QString &M, const QString &A)
{
    return {{QStringLiteral("PESSOA"), PESSOA.trimmed()}, {QStringLiteral("MES"), mesDe(M)},
            {QStringLiteral("ANO"), A.trimmed()}};
}

void abre(TClientDataSet &q, const QString &sql, const QVariantMap &params)
{
    q.Close();
    // The index is cleared before the new command, so the previous query's order does not carry
    // over.
    q.setIndexFieldNames(QString());
    q.setCommandText(sql);
    // Only names the query declares are bound; other keys of the map are ignored.
    for (auto it = params.begin(); it != params.end(); ++it)
        if (q.Params.FindParam(it.key()))
            q.Params.ParamByName(it.key()).setValue(it.value());
    q.Open();
    q.First();
}

QString moeda(const Decimal &v)
{
    return fmtbr::FormatCurr(QStringLiteral("###,#0.00"), v);
}

Janela::Janela(const QString &aviso, const QString &titulo)
{
    TMSG::_Aguarde(QStringLiteral("CRIAR"), aviso, titulo, 0);
}

Janela::~Janela()
{
    TMSG::_Aguarde(QStringLiteral("DESTRUIR"), {}, {}, 0);
}

}  // namespace varredura
