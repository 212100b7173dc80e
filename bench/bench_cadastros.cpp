// The registers module on a large municipality, beside its anchor: with
// every row clean, with one row in ten breaking a rule, and with every
// person and law breaking one, through the same run, data modules and
// progress window the monthly dialog uses.
#include "bench/Bench.h"
#include "bench/Comparacao.h"
#include "bench/Municipio.h"
#include "core/Aguarde.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "export/Modulos.h"
#include "fixtures/ProgramFolder.h"
#include "layouts/Layouts.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <cstring>

namespace {

// Targets of the module against its anchor.
constexpr double kRazaoLimpo = 1.3;
constexpr double kRazaoAchados = 1.5;

bool caso(const char *titulo, const TamanhoMunicipio &tamanho, double alvo)
{
    std::printf("\nRegisters module, %s: %d persons, %d laws\n", titulo, tamanho.pessoas, tamanho.leis);
    orvtest::ProgramFolder pasta("2026", "INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '2026');");
    QElapsedTimer t;
    t.start();
    if (!geraMunicipio(pasta.dados + "DRAV2026.FDB", tamanho))
        return false;
    std::printf("  generated in %lld ms\n", static_cast<long long>(t.elapsed()));

    const QString saida = pasta.dir.path() + "/saida/";
    QDir().mkpath(saida);
    TDM dm;
    TDM_TCE tce;
    tce.MEXER = QStringLiteral("2026");
    TDmGerar g;
    // The progress window the dialog shows, fed as the dialog feeds it.
    QPointer<TFrmAguarde> janela;
    g._Aguarde = [&janela](const QString &c, const QString &aviso, const QString &titulo, int n) {
        Progresso(janela, nullptr, c, aviso, titulo, n);
    };
    ParametrosExecucao execucao;
    execucao.entidade = QStringLiteral("001");
    execucao.mes = 1;
    execucao.pasta = saida;

    const ResultadoModulo r = comparaModulo(
        g, moduloExportacao(QStringLiteral("GERA_CADASTROS")), execucao,
        {{QStringLiteral("ANO"), tce.MEXER}, {QStringLiteral("IDPESSOA"), QString::fromLatin1(kIdPessoaMunicipio)}},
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
