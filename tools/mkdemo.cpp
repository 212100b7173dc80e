// Builds the demo databases under <demo>/DRAV_8, laid out the way the path
// resolver finds them in local mode, and the DRAV.INI beside the program;
// then runs January's sequence update ("Todos") for every entity, as a
// user would before the first monthly run, so the staging tables hold what
// the program makes of the demo's records.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/ObjetosProprios.h"
#include "core/TrataErros.h"
#include "core/UDMImg.h"
#include "platform/db/Database.h"
#include "platform/db/ScriptRunner.h"
#include "platform/io/TextFile.h"
#include "platform/ui/ScriptedDialogs.h"
#include "sequencing/UAtualizaViewliq.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <utility>

int main(int argc, char **argv)
{
    // The sequence update runs in its dialog, with no window shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: orvandel-mkdemo <db source folder> <demo folder> <program folder>\n");
        return 2;
    }
    const QString src = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString root = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + QStringLiteral("/DRAV_8/");
    const QString programDir = QDir(QString::fromLocal8Bit(argv[3])).absolutePath();
    const QStringList schema = db::scriptsIn(src + QStringLiteral("/drav"));
    try {
        db::buildDatabase(root + QStringLiteral("CLI/ARQ2026/DRAV2026.FDB"),
                          schema + QStringList{src + QStringLiteral("/demo/drav.sql"),
                                               src + QStringLiteral("/demo/drav_cadastros.sql"),
                                               src + QStringLiteral("/demo/drav_tesouraria.sql"),
                                               src + QStringLiteral("/demo/drav_planejamento.sql"),
                                               src + QStringLiteral("/demo/drav_licitacoes.sql"),
                                               src + QStringLiteral("/demo/drav_patrimonio.sql"),
                                               src + QStringLiteral("/demo/drav_contabil.sql"),
                                               src + QStringLiteral("/demo/drav_pagamentos.sql"),
                                               src + QStringLiteral("/demo/drav_obras.sql"),
                                               src + QStringLiteral("/demo/drav_orcamento.sql"),
                                               src + QStringLiteral("/demo/drav_planejamento_acoes.sql"),
                                               src + QStringLiteral("/demo/drav_controle_tributario.sql"),
                                               src + QStringLiteral("/demo/drav_contratos.sql"),
                                               src + QStringLiteral("/demo/drav_sequencia.sql")});
        db::buildDatabase(root + QStringLiteral("CLI/ARQ2025/DRAV2025.FDB"),
                          schema + QStringList{src + QStringLiteral("/demo/drav_previous.sql")});
        // The demo is a municipality the program has started on: its own
        // objects are there, as the program makes them.
        for (const char *ano : {"2026", "2025"}) {
            db::Connection c(root + QStringLiteral("CLI/ARQ%1/DRAV%1.FDB").arg(QLatin1String(ano)));
            const std::vector<FalhaObjeto> falhas = criaObjetosFaltantes(c);
            if (!falhas.empty()) {
                std::fprintf(stderr, "orvandel-mkdemo: %s\n", qPrintable(textoFalhaObjetos(falhas)));
                return 1;
            }
        }
        db::buildDatabase(root + QStringLiteral("PELMOR/TCE_PCASP.FDB"),
                          db::scriptsIn(src + QStringLiteral("/pcasp")) + QStringList{src + QStringLiteral("/demo/pcasp.sql")});
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "orvandel-mkdemo: %s\n", e.what());
        return 1;
    }
    // The court's code tables live beside its plan database; the budget
    // guidelines law's data files, which the plan product writes, and the
    // per-diem laws, which the per-diem law form keeps, in the working
    // year's folder.
    const std::pair<const char *, const char *> arquivos[] = {{"PR_TipoAgrupamentoBem.XML", "PELMOR/"},
                                                              {"PR_TipoDetalhamentoBem.XML", "PELMOR/"},
                                                              {"LDOMETAS.XML", "CLI/ARQ2026/"},
                                                              {"LDOMARGEM.XML", "CLI/ARQ2026/"},
                                                              {"LDORENUNCIA.XML", "CLI/ARQ2026/"},
                                                              {"LeiDiarias2013.xml", "CLI/ARQ2026/"}};
    for (const auto &[arquivo, pasta] : arquivos) {
        const QString nome = QString::fromLatin1(arquivo);
        const QString destino = root + QString::fromLatin1(pasta) + nome;
        QFile::remove(destino);
        if (!QFile::copy(src + QStringLiteral("/demo/") + nome, destino)) {
            std::fprintf(stderr, "orvandel-mkdemo: cannot copy %s\n", arquivo);
            return 1;
        }
    }
    // Written the way the program reads it: Windows-1252, through a
    // temporary file, so an older INI is never left half-written.
    const QString ini = programDir + QStringLiteral("/DRAV.INI");
    QString error;
    if (!writeAnsiFile(ini,
                       QStringLiteral("[DRAV]\r\nAno=2026\r\nDLL=\r\nServidor=\r\nSO_Servidor=LINUX\r\n"
                                      "Caminho_Base_Dados=%1CLI/\r\nDiretorio_Servidor=%1\r\nTERMINAL_SERVICES=N\r\n")
                           .arg(root),
                       &error)) {
        std::fprintf(stderr, "orvandel-mkdemo: cannot write %s: %s\n", qPrintable(ini), qPrintable(error));
        return 1;
    }

    setProgramFolder(programDir);
    ui::ScriptedDialogs mensagens;
    {
        TDM dm;
        TDMImg img;
        TDM_TCE tce;
        tce.MEXER = QStringLiteral("2026");
        atualizaTodasAsEntidades(1);
    }
    db::shutdownEngine();
    // One message a run, the success one: anything else is a demo that a
    // user could not update.
    bool limpo = !mensagens.shown.isEmpty();
    for (const ui::Box &b : mensagens.shown)
        if (b.text != QStringLiteral("Atualização de Códigos Realizada com Sucesso")) {
            std::fprintf(stderr, "orvandel-mkdemo: sequence update: %s\n", qPrintable(QString(b.text).replace('\r', ' ')));
            limpo = false;
        }
    return limpo ? 0 : 1;
}
