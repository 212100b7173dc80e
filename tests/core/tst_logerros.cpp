#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/LogErros.h"
#include "core/TrataErros.h"
#include "fixtures/ProgramFolder.h"
#include "platform/io/TextFile.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Data folder of kind "D" under a temporary program folder, and the data
// modules on a fixture database.
struct Mundo {
    orvtest::ProgramFolder pasta{"2026", "INSERT INTO CADCLI (CGC, CLNT1, ENDERE) VALUES ('1', 'PREFEITURA', 'RUA A');"};
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TDM_TCE> tce;
    std::vector<RelLogErros> mostrados;
    Mundo()
    {
        dm = std::make_unique<TDM>();
        tce = std::make_unique<TDM_TCE>();
        visualizaRelatorio = [this](const RelLogErros &r) { mostrados.push_back(r); };
    }
    ~Mundo()
    {
        tce.reset();
        dm.reset();
    }
};
}  // namespace

class TestLogErros : public QObject {
    Q_OBJECT
private slots:
    void savedLogIsShownGrouped()
    {
        Mundo m;
        DM_TCE->PreparaLogErros();
        AdicionaLog("PessoaAM", 3, "ERRO 1 - CPF inválido \"x\"", "Cadastro de Pessoas");
        AdicionaLog("PessoaAM", 3, "ERRO 2 - Nome vazio\rsegunda linha", "Cadastro de Pessoas");
        AdicionaLog("PessoaAM", 7, "ERRO 3", "Ajuste");
        AdicionaLog("LeiAto", 0, "REGRA 9 - D'ÁGUA", "Leis");
        SalvaLogErros("ERROLOG_CAD.XML");
        DM_TCE->CdsLogErros.Close();

        MostraLogModulo("ERROLOG_CAD.XML", "das Tabelas Cadastrais.");
        QVERIFY(m.dialogs.shown.isEmpty());
        QCOMPARE(int(m.mostrados.size()), 1);
        const RelLogErros &r = m.mostrados[0];
        QCOMPARE(int(r.arquivos.size()), 2);
        QCOMPARE(r.arquivos[0].nome, QStringLiteral("PessoaAM"));
        QCOMPARE(int(r.arquivos[0].linhas.size()), 2);  // records 3 and 7
        QCOMPARE(int(r.arquivos[0].linhas[0].achados.size()), 2);
        QCOMPARE(r.arquivos[0].linhas[0].achados[1].descricao, QStringLiteral("ERRO 2 - Nome vazio\rsegunda linha"));
        QCOMPARE(r.arquivos[1].linhas[0].achados[0].descricao, QStringLiteral("REGRA 9 - D'ÁGUA"));
        QCOMPARE(r.cliente, QStringLiteral("PREFEITURA"));
        QCOMPARE(r.endereco, QStringLiteral("RUA A"));
        QVERIFY(DM_TCE->CdsLogErros.Active());  // stays loaded

        // The same report renders to a PDF.
        const QString pdf = m.pasta.dir.filePath("log.pdf");
        {
            QPdfWriter writer(pdf);
            QCOMPARE(r.imprime(&writer), 1);
        }
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
    }

    void missingAndEmptyLogs()
    {
        Mundo m;
        MostraLogModulo("ERROLOG_CON.XML", "do Módulo Contábil.");
        DM_TCE->PreparaLogErros();
        SalvaLogErros("ERROLOG_PLA.XML");
        MostraLogModulo("ERROLOG_PLA.XML", "do Módulo Planejamento e Orçamento.");
        QCOMPARE(m.dialogs.shown.size(), 2);
        QCOMPARE(m.dialogs.shown[0].caption, QStringLiteral("Atenção"));
        QCOMPARE(m.dialogs.shown[0].text, QStringLiteral("Arquivo de Log não Econtrado!"));
        QCOMPARE(m.dialogs.shown[0].icon, ui::Icon::Error);
        QCOMPARE(m.dialogs.shown[1].caption, QStringLiteral("Aviso"));
        QCOMPARE(m.dialogs.shown[1].text, QStringLiteral("Não existe(m) erro(s) para a última geração de arquivos\rdo "
                                                         "Módulo Planejamento e Orçamento."));
        QVERIFY(!DM_TCE->CdsLogErros.Active());
        QVERIFY(m.mostrados.empty());
    }

    void longReportBreaksPages()
    {
        RelLogErros r;
        r.arquivos.push_back({"Empenho", {}});
        for (int i = 1; i <= 60; ++i)
            r.arquivos[0].linhas.push_back({i, {{QString("ERRO %1 ").arg(i).repeated(20), "Corrija"}}});
        QTemporaryDir dir;
        QPdfWriter writer(dir.filePath("x.pdf"));
        QVERIFY(r.imprime(&writer) > 1);
    }
};
ORV_TEST(TestLogErros)
#include "tst_logerros.moc"
