// The registers module on a large municipality, beside its anchor: with
// every row clean, with one row in ten breaking a rule, and with every
// person and law breaking one, through the same run, data modules and
// progress window the monthly dialog uses.
#include "bench/Bench.h"
#include "bench/Comparacao.h"
#include "bench/Municipio.h"
#include "core/BaseDados.h"
#include "platform/db/Database.h"


namespace {

bool caso(const char *titulo, const TamanhoMunicipio &tamanho, double alvo)
{
    std::printf("\nRegisters module, %s: %d persons, %d laws\n", titulo, tamanho.pessoas, tamanho.leis);
    const ResultadoModulo r = comparaNoMunicipio(
        QStringLiteral("GERA_CADASTROS"), [&tamanho](const QString &fdb) { return geraMunicipio(fdb, tamanho); },
        [] {
            // The laws unsent again, and the old versions of their rows
            // swept, so that no run pays for the previous one's updates.
            DM->Conexao.ExecSQL(QStringLiteral("UPDATE PR_LEIATO SET ENVIADO_TCE = NULL WHERE ENVIADO_TCE = 'S'"));
            DM->Conexao.selectValue(QStringLiteral("SELECT COUNT(*) FROM PR_LEIATO"));
        },
        [] {
            return DM->Conexao.selectValue(QStringLiteral("SELECT COUNT(*) FROM PR_LEIATO WHERE ENVIADO_TCE = 'S'"))
                .toLongLong();
        });
    return confere(r, tamanho, alvo, tamanho.pessoas);
}

}  // namespace

bool benchCadastros(int n, const char *qual)
{
    // The data with findings the targets speak of is one row in ten; every
    // row with a finding shows how the cost of a finding grows.
    std::vector<CasoMunicipio> casos = kLimpoEDecimo;
    casos.push_back({"todos", "every person and law with a finding", 1, 0.0});
    return porCaso(n, qual, casos, caso);
}
