// The sequencing side of a station: the role that opens the sequence ledger
// manager. It lives apart from the export's roles: each data module's
// dialog bridge is its own.
#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/UDMImg.h"
#include "core/UPrincipalOrvandel.h"
#include "fixtures/ProgramFolder.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/USeqGerencia.h"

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
