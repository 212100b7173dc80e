// The sequencing side of a station: the roles that run the sequence update
// and open the sequence ledger manager. They live apart from the export's
// roles: each data module's dialog bridge is its own.
#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/UDMImg.h"
#include "core/UPrincipalOrvandel.h"
#include "fixtures/Congelamento.h"
#include "fixtures/ProgramFolder.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/USeqGerencia.h"
#include "sequencing/UAtualizaViewliq.h"
#include "sequencing/UDmAtualiza.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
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
// makes the ledger's missing months. Argument: the station's program folder.
int gerenciador(const QStringList &args)
{
    if (args.isEmpty())
        return 3;
    return comPrograma(args[0], [] { TFrmSeqGerencia frm; });
}
ORV_ROLE(gerenciador, gerenciador)

}  // namespace
