// The registers module on a large municipality, beside its anchor: with
// every row clean, with one row in ten breaking a rule, and with every
// person and law breaking one, through the same run, data modules and
// progress window the monthly dialog uses.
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
    if (alvo > 0)
        std::printf("  module / (fetch + write) = %.2f (target %.1f)\n", r.razao, alvo);
    else
        std::printf("  module / (fetch + write) = %.2f\n", r.razao);
    return r.ok && r.linhas > tamanho.pessoas && (r.achados > 0) == (tamanho.umComAchadoEm > 0);
}

}  // namespace

bool benchCadastros(int n, const char *qual)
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
    // The data with findings the targets speak of is one row in ten; every
    // row with a finding shows how the cost of a finding grows.
    const Caso casos[] = {{"limpo", "every row clean", 0, kRazaoLimpo},
                          {"decimo", "one row in ten with a finding", 10, kRazaoAchados},
                          {"todos", "every person and law with a finding", 1, 0.0}};
    bool ok = true;
    for (const Caso &c : casos) {
        if (*qual && std::strcmp(qual, c.nome) != 0)
            continue;
        t.umComAchadoEm = c.umComAchadoEm;
        ok = caso(c.titulo, t, c.alvo) && ok;
    }
    return ok;
}
