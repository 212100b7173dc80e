// The default funding-source seeder on the working year's database: the
// rows of each year, a second run, and a run that fails halfway.
#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "fixtures/MundoPrograma.h"
#include "platform/db/Database.h"
#include "sequencing/UDmFontePadraoAtualizar.h"

#include <QTest>

namespace {
// %1 receives the working year into MEXER. Mundo prepends this client row to every fixture.
const QString kCliente = QStringLiteral("INSERT INTO CADCLI (CGC, CLNT1, MEXER) VALUES ('1', 'PREFEITURA', '%1');");
// A year seeded before, with a row a user added by hand.
const QString kAntigas = QStringLiteral(
    "INSERT INTO PR_ORIGEM (ORIGEM, NOME_ORIGEM) VALUES ('77', 'ORIGEM VELHA');"
    "INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE, PERM_DESDOBR) VALUES ('003', 'NOME VELHO', 'N');"
    "INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE, PERM_DESDOBR) VALUES ('8888', 'DO USUÁRIO', 'S');"
    "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) "
    "VALUES (1, '8888', '77', '01', '00', '00');");
// The only dialog text of a successful run. A failing run shows its error in its place.
const QString kFim = QStringLiteral("Aviso: Fim da atualização de fontes do VESPRA");

// Adds helpers that read through DM->Conexao, the connection the seeder writes through.
struct Mundo : orvtest::MundoPrograma {
    explicit Mundo(const QString &ano, const QString &fixture) : MundoPrograma(ano, kCliente.arg(ano) + fixture) {}
    // The table name is concatenated unquoted, so it is meant only for the literal names used
    // here.
    int conta(const char *tabela)
    {
        return DM->Conexao.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt();
    }
    // Returns the first value as text, so a MAX or COUNT is compared as a string such as "1059" or
    // "0".
    QString valor(const QString &sql) { return DM->Conexao.selectValue(sql).toString(); }
    // Every row of the six tables, in key order, as text.
    QStringList tudo()
    {
        QStringList r;
        // Each query yields one text column per row, joined with '|', so a list entry stands for a
        // whole row. ORDER BY 1 sorts those texts as strings, while the combinations are sorted by
        // CODIGO.
        for (const char *sql : {"SELECT ORIGEM || '|' || NOME_ORIGEM FROM PR_ORIGEM ORDER BY 1",
                                "SELECT APLICACAO || '|' || NOME_APLICACAO FROM PR_APLICACAO ORDER BY 1",
                                "SELECT DESDOBRAMENTO || '|' || NOME_DESDOBRAMENTO FROM PR_DESDOBRAMENTO ORDER BY 1",
                                "SELECT DETALHAMENTO || '|' || NOME_DETALHAMENTO FROM PR_DETALHAMENTO ORDER BY 1",
                                "SELECT FONTE || '|' || NOME_FONTE || '|' || PERM_DESDOBR FROM PR_FONTEPADRAO ORDER BY 1",
                                "SELECT CODIGO || '|' || FONTE || '|' || ORIGEM || '.' || APLICACAO || '.' || "
                                "DESDOBRAMENTO || '.' || DETALHAMENTO FROM PR_ASSOCIAFONTES ORDER BY CODIGO"}) {
            // Rows from the six tables are appended in this fixed order. The list's size is
            // therefore the total row count and two lists compare row by row.
            const db::ResultTable t = db::selectAll(DM->Conexao, QString::fromLatin1(sql));
            for (const auto &linha : t.rows)
                r << linha[0].toString();
        }
        return r;
    }
};
}  // namespace

class TestFontesPadrao : public QObject {
    Q_OBJECT
private slots:
    // The sizes, the year-worded sources and the numbering of each year, on
    // empty tables and on tables seeded before (whose rows all go).
    void seedsTheYearsCodes_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("fontes");
        QTest::addColumn<int>("associacoes");
        QTest::addColumn<QString>("fonte101");
        QTest::addColumn<QString>("maiorFonte");
        QTest::addColumn<QString>("ultimaAssociacao");
        // On empty tables 2020 gets 98 sources and 197 combinations, with 1035 as the highest
        // source. 2021 and 2026 start from kAntigas. 2026 grows to 122 sources and 220
        // combinations, so its last combination differs from code 197.
        QTest::newRow("2020, empty") << "2020" << QString() << 98 << 197 << "Fundeb 60%|N" << "1035"
                                     << "197|1044|09.01.06.00";
        QTest::newRow("2021, seeded before") << "2021" << kAntigas << 107 << 197
                                             << "Fundeb mínimo 70% - inciso XI do art. 212-A da CF|S" << "1044"
                                             << "197|1044|09.01.06.00";
        QTest::newRow("2026, seeded before") << "2026" << kAntigas << 122 << 220
                                             << "Fundeb mínimo 70% - inciso XI do art. 212-A da CF|S" << "1059"
                                             << "220|1059|04.03.00.00";
    }
    void seedsTheYearsCodes()
    {
        QFETCH(QString, ano);
        QFETCH(QString, fixture);
        QFETCH(int, fontes);
        QFETCH(int, associacoes);
        QFETCH(QString, fonte101);
        QFETCH(QString, maiorFonte);
        QFETCH(QString, ultimaAssociacao);
        Mundo m(ano, fixture);
        TDmFontePadraoAtualizar dm;
        dm.ExecutarScripts();
        QCOMPARE(m.textos(), QStringList{kFim});
        // These four sizes are the same for every year in the data rows.
        QCOMPARE(m.conta("PR_ORIGEM"), 14);
        QCOMPARE(m.conta("PR_APLICACAO"), 8);
        QCOMPARE(m.conta("PR_DESDOBRAMENTO"), 8);
        QCOMPARE(m.conta("PR_DETALHAMENTO"), 27);
        QCOMPARE(m.conta("PR_FONTEPADRAO"), fontes);
        QCOMPARE(m.conta("PR_ASSOCIAFONTES"), associacoes);
        // Source 101 carries a year-worded name and its own PERM_DESDOBR, as the data rows show.
        QCOMPARE(m.valor("SELECT NOME_FONTE || '|' || PERM_DESDOBR FROM PR_FONTEPADRAO WHERE FONTE = '101'"), fonte101);
        QCOMPARE(m.valor("SELECT MAX(CAST(FONTE AS INTEGER)) FROM PR_FONTEPADRAO"), maiorFonte);
        // The seeded '003' row ends with this name and 'S' whatever name and flag it held before.
        QCOMPARE(m.valor("SELECT NOME_FONTE || '|' || PERM_DESDOBR FROM PR_FONTEPADRAO WHERE FONTE = '003'"),
                 QStringLiteral("Apoio Financeiro aos Municípios – AFM|S"));
        // The hand-added '8888' from kAntigas is gone, and no '1015' row exists after the run.
        QCOMPARE(m.valor("SELECT COUNT(*) FROM PR_FONTEPADRAO WHERE FONTE IN ('8888', '1015')"), QStringLiteral("0"));
        QCOMPARE(m.valor("SELECT NOME_ORIGEM FROM PR_ORIGEM WHERE ORIGEM = '12'"),
                 QStringLiteral("Transferências Voluntárias – Emendas Individuais (§ 13, art. 166 da CF)"));
        // Numbers 1 to 197 are the same every year: the relations keep them.
        const QString linha = "SELECT CODIGO || '|' || FONTE || '|' || ORIGEM || '.' || APLICACAO || '.' || "
                              "DESDOBRAMENTO || '.' || DETALHAMENTO FROM PR_ASSOCIAFONTES WHERE CODIGO = %1";
        QCOMPARE(m.valor(linha.arg(1)), QStringLiteral("1|000|01.07.00.00"));
        QCOMPARE(m.valor(linha.arg(3)), QStringLiteral("3|040|08.03.00.00"));
        QCOMPARE(m.valor(linha.arg(120)), QStringLiteral("120|003|13.07.00.00"));
        // Fetches the combination whose code equals the expected count, which is the last row
        // listed for each year.
        QCOMPARE(m.valor(linha.arg(associacoes)), ultimaAssociacao);
    }

    void aSecondRunLeavesTheSameRows()
    {
        Mundo m("2026", QString());
        TDmFontePadraoAtualizar dm;
        dm.ExecutarScripts();
        const QStringList primeira = m.tudo();
        dm.ExecutarScripts();
        QCOMPARE(m.tudo(), primeira);
        // 14 + 8 + 8 + 27 + 122 + 220 = 399 rows for 2026.
        QCOMPARE(primeira.size(), 14 + 8 + 8 + 27 + 122 + 220);
    }

    // The database refuses the 150th combination: nothing of the run stays,
    // the tables hold what they held, and the reason is shown instead of
    // the end message.
    void aRunThatFailsHalfwayLeavesTheTablesAsTheyWere()
    {
        // The CHECK lets codes up to 149 in and makes the insert of code 150 fail partway through
        // the combinations.
        Mundo m("2026", kAntigas + "ALTER TABLE PR_ASSOCIAFONTES ADD CONSTRAINT CK_TESTE CHECK (CODIGO < 150);");
        const QStringList antes = m.tudo();
        TDmFontePadraoAtualizar dm;
        dm.ExecutarScripts();
        // One dialog only: the error text replaces kFim.
        QCOMPARE(m.dialogs.shown.size(), 1);
        QVERIFY2(m.textos().at(0).startsWith("Aviso: O seguinte erro ocorreu:"), qPrintable(m.textos().at(0)));
        QVERIFY2(m.textos().at(0).contains("CK_TESTE"), qPrintable(m.textos().at(0)));
        QVERIFY(!DM->Conexao.InTransaction());
        QCOMPARE(m.tudo(), antes);
        // Only kAntigas' two sources, '003' and '8888', remain, with their old content.
        QCOMPARE(m.conta("PR_FONTEPADRAO"), 2);
    }

    // Another station holds a row of the tables (its own seeding, not yet
    // committed): the run tries again for its bound, never freezing on the
    // lock, then says what is held in Portuguese and keeps nothing.
    void aRunWhileAnotherStationHoldsTheTablesGivesUpAndKeepsNothing()
    {
        Mundo m("2026", kAntigas);
        const QStringList antes = m.tudo();
        // A second connection to the same database updates row '003' to its own value inside an
        // open transaction. This keeps a lock on PR_FONTEPADRAO without changing any data.
        db::Connection outra(DM->Conexao.DatabaseName, DM->Conexao.Settings);
        outra.StartTransaction();
        outra.ExecSQL(QStringLiteral("UPDATE PR_FONTEPADRAO SET NOME_FONTE = NOME_FONTE WHERE FONTE = '003'"));
        TDmFontePadraoAtualizar dm;
        // Bounds how long the seeder keeps retrying on the lock. 300 ms keeps the test short.
        dm.EsperaBloqueioMs = 300;
        dm.ExecutarScripts();
        // Releases the other station's lock only after ExecutarScripts has returned, so the run
        // must have given up by itself.
        outra.Rollback();
        QCOMPARE(m.dialogs.shown.size(), 1);
        QVERIFY2(m.textos().at(0).startsWith("Aviso: O seguinte erro ocorreu:O cadastro de fontes de recursos do "
                                             "VESPRA está sendo alterado por outra estação"),
                 qPrintable(m.textos().at(0)));
        QVERIFY(!DM->Conexao.InTransaction());
        QCOMPARE(m.tudo(), antes);
    }
};
ORV_TEST(TestFontesPadrao)
#include "tst_fontes.moc"
