// Pictures of what the user sees, taken with no display at 1366x768: the
// main window after start-up, the monthly dialog after a run of the demo
// municipality, the sequence update and daily generator dialogs as they
// open, the entity register in the main window, and the error log report
// with one finding. The run works on
// a copy of the demo databases, so the demo stays as it was built.
//
//   orvandel-screenshots <demo folder> <output folder>
#include "app/Programa.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/LogErros.h"
#include "core/TrataErros.h"
#include "core/UDMImg.h"
#include "core/UPrincipalOrvandel.h"
#include "core/uAppException.h"
#include "export/UGeraArquivos.h"
#include "export/UGeraDiario.h"
#include "platform/io/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogs.h"
#include "sequencing/UAtualizaViewliq.h"

#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {
void espera(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Lets the window finish what it started (the start-up steps, a run) and
// its layouts follow the new texts, which takes a few turns of the loop.
void assenta()
{
    for (int i = 0; i < 5; ++i)
        espera(100);
}

bool copiaPasta(const QString &de, const QString &para)
{
    QDirIterator it(de, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        const QString destino = para + arquivo.mid(de.size());
        if (!QDir().mkpath(QFileInfo(destino).path()) || !QFile::copy(arquivo, destino))
            return false;
    }
    return true;
}

bool salva(QWidget *janela, const QString &arquivo)
{
    const bool ok = janela->grab().save(arquivo);
    std::printf("%s %s (%dx%d)\n", ok ? "wrote" : "could not write", qPrintable(arquivo), janela->width(),
                janela->height());
    return ok;
}
}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvandel-screenshots <demo folder> <output folder>\n");
        return 2;
    }
    // A screen of 1366x768 with no window manager and no frames.
    QTemporaryDir tmp;
    const QString tela = tmp.filePath(QStringLiteral("tela.json"));
    {
        QFile f(tela);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(R"({"windowFrameMargins": false, "screens": [{"name": "tela", "x": 0, "y": 0,
                    "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(tela));

    TApplication app(argc, argv);
    preparaPrograma(app);
    const QString demo = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString saida = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + QLatin1Char('/');
    QDir().mkpath(saida);

    // The demo's databases in a folder of their own, with a DRAV.INI that
    // points at them.
    const QString raiz = tmp.filePath(QStringLiteral("DRAV_8/"));
    if (!copiaPasta(demo + QStringLiteral("/DRAV_8"), tmp.filePath(QStringLiteral("DRAV_8")))) {
        std::fprintf(stderr, "orvandel-screenshots: cannot copy the demo from %s (build it first)\n", qPrintable(demo));
        return 1;
    }
    if (!writeAnsiFile(tmp.filePath(QStringLiteral("DRAV.INI")),
                       QStringLiteral("[DRAV]\r\nAno=2026\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1CLI/\r\n"
                                      "Diretorio_Servidor=%1\r\n")
                           .arg(raiz)))
        return 1;
    setProgramFolder(tmp.path());

    // Every box is answered with its default button and written out.
    ui::ScriptedDialogs caixas;
    auto mostraCaixas = [&caixas] {
        for (const ui::Box &b : caixas.shown)
            std::printf("box \"%s\": %s\n", qPrintable(b.caption), qPrintable(QString(b.text).replace('\r', ' ')));
        caixas.shown.clear();
    };

    TDM dm;
    TDMImg dmImg;
    TDM_TCE dmTce;
    TFrmPrincipalOrvandel principal;
    FrmPrincipalOrvandel = &principal;
    principal.show();
    assenta();
    mostraCaixas();
    bool ok = salva(&principal, saida + QStringLiteral("principal.png"));

    {
        TFrmGeraArquivos gerador(&principal);
        gerador.show();
        assenta();
        gerador.BtnOkClick();
        assenta();
        mostraCaixas();
        ok = salva(&gerador, saida + QStringLiteral("gerador-mensal.png")) && ok;
    }

    // The dialogs as their buttons open them.
    {
        TFrmAtualizaViewliq atualiza(&principal);
        atualiza.show();
        assenta();
        mostraCaixas();
        ok = salva(&atualiza, saida + QStringLiteral("atualiza-sequencias.png")) && ok;
    }
    {
        TFrmEmpenhosWeb diario(&principal);
        diario.show();
        assenta();
        mostraCaixas();
        ok = salva(&diario, saida + QStringLiteral("gerador-diario.png")) && ok;
    }

    // A register form in the program's style, inside the main window.
    principal.AbrirFilho(QStringLiteral("SmEntidades"));
    assenta();
    mostraCaixas();
    ok = salva(&principal, saida + QStringLiteral("entidades.png")) && ok;

    // The report of one finding, as the log viewer shows it.
    DM_TCE->PreparaLogErros();
    AdicionaLog(QStringLiteral("PessoaAM"), 3,
                QStringLiteral("ERRO 12 - O documento da pessoa \"JOSÉ DA SILVA\" não é um CPF válido."),
                QStringLiteral("Corrija o CPF no cadastro de pessoas do sistema de contabilidade."));
    QTimer::singleShot(800, [&] {
        QWidget *relatorio = QApplication::activeModalWidget();
        ok = relatorio && salva(relatorio, saida + QStringLiteral("log-de-erros.png")) && ok;
        if (relatorio)
            relatorio->close();
    });
    visualizaRelatorio(RelLogErros::monta(DM_TCE->CdsLogErros));
    FrmPrincipalOrvandel = nullptr;
    return ok ? 0 : 1;
}
