// The treasury module on a large municipality's January, beside its anchor:
// with every row clean and with one row in ten breaking a rule, through the
// same run, data modules and progress window the monthly dialog uses.
#include "bench/Bench.h"
#include "bench/Comparacao.h"
#include "bench/Municipio.h"
#include "core/BaseDados.h"
#include "layouts/Layouts.h"
#include "platform/db/Database.h"

#include <cstring>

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
                novas = c.selectValue(QStringLiteral("SELECT MIN(CODIGO) FROM DESFOR_BANCO WHERE SEQ_ORDCRO IS NULL"));
            // The month's accounts unsent again, the new creditor accounts
            // unnumbered and unsent, and the old versions of their rows
            // swept, so that no run pays for the previous one's updates.
            c.ExecSQL(QStringLiteral("UPDATE DESCON SET ENVIADO_TCE = NULL WHERE ENVIADO_TCE = 'S' "
                                     "AND DTLAN >= '2026-01-01'"));
            c.ExecSQL(QStringLiteral("UPDATE DESFOR_BANCO SET ENVIADO_TCE = NULL, SEQ_ORDCRO = NULL WHERE CODIGO >= ?"),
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
    std::printf("  module / (fetch + write) = %.2f (target %.1f)\n", r.razao, alvo);
    // The month's bank movements alone are two lines in five persons.
    return r.ok && r.linhas > tamanho.pessoas / 5 * 2 && (r.achados > 0) == (tamanho.umComAchadoEm > 0);
}

}  // namespace

bool benchTesouraria(int n, const char *qual)
{
    layouts::registraModulos();
    TamanhoMunicipio t;
    t.pessoas = n;
    t.leis = n / 5;
    struct Caso {
        const char *nome, *titulo;
        int umComAchadoEm;
        double alvo;
    };
    const Caso casos[] = {{"limpo", "every row clean", 0, kRazaoLimpo},
                          {"decimo", "one row in ten with a finding", 10, kRazaoAchados}};
    bool ok = true;
    for (const Caso &c : casos) {
        if (*qual && std::strcmp(qual, c.nome) != 0)
            continue;
        t.umComAchadoEm = c.umComAchadoEm;
        ok = caso(c.titulo, t, c.alvo) && ok;
    }
    return ok;
}
