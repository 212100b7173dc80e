// The sequencing side of a station: the roles that open the sequence ledger
// manager and run the sequence update. They live apart from the export's
// roles: each data module's dialog bridge is its own.
#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/RelAjuda.h"
#include "core/UDMImg.h"
#include "core/UPrincipalOrvandel.h"
#include "fixtures/ProgramFolder.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/USeqGerencia.h"
#include "sequencing/UAtualizaViewliq.h"
#include "sequencing/UDmSeqGerencia.h"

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

// One station's sequence update through its dialog. Arguments: the
// station's program folder, the entity's code, the month (1..12) and the
// option boxes to tick.
int atualizacao(const QStringList &args)
{
    if (args.size() < 4)
        return 3;
    // A help page would wait for its printer.
    visualizaAjuda = [](const RelAjuda &r) { std::printf("ajuda: %s\n", qPrintable(r.LblForm)); };
    return comPrograma(args[0], [&args] {
        TFrmAtualizaViewliq frm;
        frm.FormShow();
        const int entidade = frm.cbent->findText(args[1], Qt::MatchStartsWith);
        if (entidade < 0) {
            std::printf("no entity %s in the list\n", qPrintable(args[1]));
            return;
        }
        frm.cbent->setCurrentIndex(entidade);
        frm.CbMes->setCurrentIndex(args[2].toInt() - 1);
        for (const QString &opcao : args.mid(3))
            frm.Opcao(opcao)->setChecked(true);
        frm.BtnOkClick();
    });
}
ORV_ROLE(atualizacao, atualizacao)

}  // namespace
