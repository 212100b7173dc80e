// The treasury module on a large municipality's January, beside its anchor:
// with every row clean and with one row in ten breaking a rule, through the
// same run, data modules and progress window the monthly dialog uses.
#include "bench/Bench.h"
#include "bench/Comparacao.h"
#include "bench/Municipio.h"
#include "core/BaseDados.h"
#include "platform/db/Database.h"


namespace {

bool caso(const char *titulo, const TamanhoMunicipio &tamanho, double alvo)
{
    std::printf("\nTreasury module, %s: %d persons\n", titulo, tamanho.pessoas);
    // The creditor accounts new this month: the generator leaves them
    // unnumbered, with the highest codes.
    QVariant novas;
    const ResultadoModulo r = comparaNoMunicipio(
        QStringLiteral("GERA_TESOURARIA"),
        [&tamanho](const QString &fdb) { return geraMunicipio(fdb, tamanho) && geraTesouraria(fdb, tamanho); },
        [&novas] {
            db::Connection &c = DM->Conexao;
            if (novas.isNull())
                novas = c.selectValue(QStringLiteral("SELECT MIN(CODIF) FROM DESFOR_BANCO WHERE SEQ_ORDCRO IS NULL"));
            // The month's accounts unsent again, the new creditor accounts
            // unnumbered and unsent, and the old versions of their rows
            // swept, so that no run pays for the previous one's updates.
            c.ExecSQL(QStringLiteral("UPDATE DESCON SET ENVIADO_TCE = NULL WHERE ENVIADO_TCE = 'S' "
                                     "AND DTLAN >= '2026-01-01'"));
            c.ExecSQL(QStringLiteral("UPDATE DESFOR_BANCO SET ENVIADO_TCE = NULL, SEQ_ORDCRO = NULL WHERE CODIF >= ?"),
                      {novas});
            c.selectValue(QStringLiteral("SELECT COUNT(*) FROM DESCON"));
            c.selectValue(QStringLiteral("SELECT COUNT(*) FROM DESFOR_BANCO"));
        },
        [] {
            return DM->Conexao
                .selectValue(QStringLiteral("SELECT (SELECT COUNT(*) FROM DESCON WHERE ENVIADO_TCE = 'S') + "
                                            "(SELECT COUNT(*) FROM DESFOR_BANCO WHERE ENVIADO_TCE = 'S') "
                                            "FROM RDB$DATABASE"))
                .toLongLong();
        });
    // The month's bank movements alone are two lines in five persons.
    return confere(r, tamanho, alvo, tamanho.pessoas / 5 * 2);
}

}  // namespace

bool benchTesouraria(int n, const char *qual)
{
    return porCaso(n, qual, kLimpoEDecimo, caso);
}
