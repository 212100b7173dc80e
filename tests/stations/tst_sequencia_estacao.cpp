// The sequencing side of a station: the roles that run the sequence update
// and open the sequence ledger manager. They live apart from the export's
// roles: each data module's dialog bridge is its own.
#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/RelAjuda.h"
#include "core/UDMImg.h"
#include "core/UPrincipalOrvandel.h"
#include "fixtures/Congelamento.h"
#include "fixtures/ProgramFolder.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/USeqGerencia.h"
#include "sequencing/UAtualizaViewliq.h"
#include "sequencing/UDmSeqGerencia.h"
#include "sequencing/UDmAtualiza.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <cstdio>

namespace {

// The program's main data modules on a station's program folder, for a
// role that opens one form. Prints what the user was told (0 when nothing).
template <typename F>
int comPrograma(const QString &pasta, F &&acao)
{
    setProgramFolder(pasta);
    ui::ScriptedDialogs dialogs;
    {
        TDM dm;
        TDMImg img;
        TDM_TCE tce;
        TFrmPrincipalOrvandel principal;
        FrmPrincipalOrvandel = &principal;
        if (principal.FormShow())
            acao();
        FrmPrincipalOrvandel = nullptr;
    }
    setProgramFolder(QString());
    QStringList contado;
    for (const ui::Box &b : dialogs.shown)
        contado << b.caption + QStringLiteral(": ") + b.text;
    if (contado.isEmpty())
        return 0;
    std::printf("%s\n", qPrintable(contado.join(QLatin1Char('\n'))));
    return 1;
}

void criaArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
}

// Waits for another process to make `arquivo`; false when it has not
// within `ms`.
bool esperaArquivo(const QString &arquivo, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(arquivo)) {
        if (t.hasExpired(ms))
            return false;
        QThread::msleep(10);
    }
    return true;
}

// One station's sequence update of one option for a month, as its user
// makes it: the dialog opens, the entity, the month and the option are
// chosen, OK. Arguments: the station's program folder, the entity's code,
// the month, the option's box, how long to wait for another station's run
// of the entity and for a row another station holds (in ms), and
// optionally a barrier file made when the update first finds a row held.
// On the error output: the run's length, the window's longest freeze and
// how many turns its event loop had during the run.
int atualizacao(const QStringList &args)
{
    if (args.size() < 6)
        return 3;
    // A help page would wait for its printer.
    visualizaAjuda = [](const RelAjuda &r) { std::printf("ajuda: %s\n", qPrintable(r.LblForm)); };
    return comPrograma(args[0], [&] {
        TFrmAtualizaViewliq frm;
        frm.FormShow();
        const int entidade = frm.cbent->findText(args[1], Qt::MatchStartsWith);
        if (entidade < 0) {
            std::fprintf(stderr, "no entity %s in the list\n", qPrintable(args[1]));
            return;
        }
        frm.cbent->setCurrentIndex(entidade);
        frm.CbMes->setCurrentIndex(args[2].toInt() - 1);
        frm.Opcao(args[3])->setChecked(true);
        frm._DMAtualiza->EsperaEntidadeMs = args[4].toInt();
        frm._DMAtualiza->EsperaBloqueioMs = args[5].toInt();
        if (args.size() > 6) {
            const QString barreira = args[6];
            frm._DMAtualiza->AguardaOutraEstacao = [barreira] {
                if (QFile f(barreira); !f.exists())
                    f.open(QIODevice::WriteOnly);
                aguardaOutraEstacao();
            };
        }
        QElapsedTimer duracao;
        duracao.start();
        const MedidorCongelamento medidor;
        frm.BtnOkClick();
        std::fprintf(stderr, "duracao=%lld congelamento=%lld voltas=%d\n", duracao.elapsed(), medidor.maior(),
                     medidor.voltas());
    });
}
ORV_ROLE(atualizacao, atualizacao)

// One station opening the sequence ledger manager: its start-up pass
// makes the ledger's missing months. Arguments: the station's program
// folder; optionally a barrier folder and the station's turn. "primeiro"
// holds the ledger, says so ("primeiro-reservou") and goes on only once
// the other station waits for it; "segundo" says when it finds the ledger
// held ("segundo-espera").
int gerenciador(const QStringList &args)
{
    if (args.isEmpty())
        return 3;
    if (args.size() >= 3) {
        const QString barreira = args[1] + QLatin1Char('/');
        if (args[2] == QLatin1String("primeiro"))
            TDmSeqGerencia::aoReservarLedger = [barreira] {
                criaArquivo(barreira + QStringLiteral("primeiro-reservou"));
                if (!esperaArquivo(barreira + QStringLiteral("segundo-espera"), 120000))
                    std::printf("the second station never waited for the ledger\n");
            };
        else
            TDmSeqGerencia::aoEsperarLedger = [barreira] { criaArquivo(barreira + QStringLiteral("segundo-espera")); };
    }
    return comPrograma(args[0], [] { TFrmSeqGerencia frm; });
}
ORV_ROLE(gerenciador, gerenciador)

}  // namespace
