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

// One station's sequence update of the settlements of January, as its
// user makes it. Arguments: the station's program folder, the entity's
// code, how long to wait for another station's run of the entity (in ms).
int atualizacao(const QStringList &args)
{
    if (args.size() < 3)
        return 3;
    return comPrograma(args[0], [&] {
        TFrmAtualizaViewliq frm;
        frm.FormShow();
        frm.cbent->setCurrentIndex(frm.cbent->findText(args[1], Qt::MatchStartsWith));
        frm.CbMes->setCurrentIndex(0);
        frm.Opcao(QStringLiteral("CkLiquidacao"))->setChecked(true);
        frm._DMAtualiza->EsperaEntidadeMs = args[2].toInt();
        const MedidorCongelamento medidor;
        frm.BtnOkClick();
        std::fprintf(stderr, "congelamento=%lld\n", medidor.maior());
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
