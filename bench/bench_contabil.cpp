// The accounting module on a large municipality's January, beside its
// anchor: with every row clean and with one row in ten breaking a rule,
// through the same run, data modules and progress window the monthly
// dialog uses.
#include "bench/Bench.h"
#include "bench/Comparacao.h"
#include "bench/Municipio.h"
#include "core/BaseDados.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace {

bool caso(const char *titulo, const TamanhoMunicipio &tamanho, double alvo)
{
    std::printf("\nAccounting module, %s: %d persons, %d commitments\n", titulo, tamanho.pessoas,
                std::max(30, tamanho.pessoas / 10 * 3));
    const ResultadoModulo r = comparaNoMunicipio(
        QStringLiteral("GERA_CONTABIL"),
        [&tamanho](const QString &fdb) { return geraMunicipio(fdb, tamanho) && geraContabil(fdb, tamanho); },
        [] {
            // The chart's accounts new this month unsent again, and the old
            // versions of their rows swept, so that no run pays for the
            // previous one's updates.
            DM->Conexao.ExecSQL(QStringLiteral(
                "UPDATE CONPLA_TCE SET ENVIADO_TCE = NULL WHERE ESCRITURACAO = 'N' AND ENVIADO_TCE = 'S'"));
            DM->Conexao.selectValue(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE"));
        },
        [] {
            return DM->Conexao
                .selectValue(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE WHERE ESCRITURACAO = 'N' AND ENVIADO_TCE = 'S'"))
                .toLongLong();
        });
    // The month's journal lines alone are more than the persons.
    return confere(r, tamanho, alvo, tamanho.pessoas);
}

}  // namespace

bool benchContabil(int n, const char *qual)
{
    return porCaso(n, qual, kLimpoEDecimo, caso);
}
