// The journal step on a small journal of the town hall and another entity:
// the entries grouped under one number, the staging rows and their codes
// for a month, the opening and the closing remittances.
#include "MundoPassos.h"
#include "common/TestRegistry.h"

#include <QTest>

using namespace passos;

namespace {
QString linha(int codigo, int ug, const QString &data, const QString &balco, int ie, const QString &evento,
              const QString &debito, const QString &credito, const QString &extra = {})
{
    return QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, IE, EVENTO, DEBIT, CREDI%1) "
                          "VALUES (%2, %3, '%4', '%5', %6, '%7', %8, %9%10);")
        .arg(extra.isEmpty() ? QString() : extra.section(QLatin1Char('|'), 0, 0))
        .arg(codigo)
        .arg(ug)
        .arg(data, balco)
        .arg(ie)
        .arg(evento, debito, credito, extra.isEmpty() ? QString() : extra.section(QLatin1Char('|'), 1));
}

const QString kPlano = QStringLiteral(
    "INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN, D_C) VALUES ('111110100', 'F', 'D');"
    "INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN, D_C) VALUES ('212110101', 'P', 'C');"
    "INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN, D_C) VALUES ('123100000', 'P', 'D');"
    "INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN, D_C) VALUES ('231000000', 'P', 'C');"
    "INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN, D_C) VALUES ('511100000', 'P', 'D');"
    "INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN, D_C) VALUES ('721110000', 'P', 'D');"
    "INSERT INTO CONPLA_TCE (BALCO, IDENTIFICADOR_SUP_FINAN, D_C) VALUES ('821110000', 'P', 'C');"
    "INSERT INTO CADDIVIDA_FUNDADA (BALCO_TCE) VALUES ('212110101');");

// March: one entry of event E1 on the 10th (lines 1 and 2), two of event
// E2 (the 5th and the 10th), a 511 line, an opening line and a line whose
// account the chart lacks; January and April lines, and another entity's
// numbered 511 line of March.
const QString kMarco =
    kPlano + linha(1, 1, "2026-03-10", "111110100", 2, "E1", "100", "0", ", DISCRI|, 'Pagto d''água - março'") +
    linha(2, 1, "2026-03-10", "212110101", 2, "E1", "0", "100", ", CDCATEC|, '4.6.90.51'") +
    linha(3, 1, "2026-03-10", "123100000", 3, "E2", "50", "0", ", CDCATEC|, '4.4.90.52'") +
    linha(4, 1, "2026-03-05", "231000000", 4, "E2", "0", "50") + linha(5, 1, "2026-03-12", "511100000", 2, "E3", "7", "0") +
    linha(6, 1, "2026-03-15", "111110100", 0, "E0", "9", "0") + linha(7, 1, "2026-03-20", "999", 2, "E1", "1", "0") +
    linha(8, 1, "2026-01-20", "111110100", 2, "E1", "5", "0", ", SEQ_SAGRES|, 40") +
    linha(9, 2, "2026-03-10", "511100000", 2, "E1", "3", "0", ", SEQ_SAGRES|, 77") +
    linha(10, 1, "2026-04-02", "111110100", 2, "E1", "4", "0");

const QString kEntradas = QStringLiteral("SELECT SEQUENCIA, SEQ_SAGRES FROM CONDIA_TCE ORDER BY SEQUENCIA");
const QString kDiario = QStringLiteral(
    "SELECT CODIGO, MES, DTLAN, TIPOMOV, ISF, BALCO, ANOAPLIC, TIPONATUR, DEBIT, CREDI, EVENTOTCE, EVENTODRAV, "
    "LANC_FECHADO, HISTO, TIPOVARIA, SEQCONDIA_TCE FROM PR_DIARIOCONTABILIDADE WHERE IDPESSOA = 4125 AND ANO = 2026 "
    "ORDER BY ANO, MES, CODIGO");
}  // namespace

class TestDiario : public QObject {
    Q_OBJECT
private slots:
    // The lines of one event, date and kind make one entry, numbered after
    // the greatest entry of the whole journal; another entity's lines keep
    // their numbers. The month's staging rows follow the date, the line's
    // key breaking ties, from one above the ledger's earlier months; a
    // re-run gives the same numbers and rows.
    void monthGroupsEntriesAndStagesTheLines()
    {
        Mundo m(kMarco + ledger("02", "DIARIOCONTABILIDADE", 10) +
                "INSERT INTO PR_DIARIOCONTABILIDADE (IDPESSOA, CODIGO, ANO, MES) VALUES (4125, 3, 2025, '05');");
        const QString entradas = QStringLiteral("1=78 2=78 3=80 4=79 5=81 6=- 7=- 8=40 9=77 10=-");
        const QString diario = QStringLiteral(
            "11=03=05.03=2=9=231000000=2026=C=0.00=50.00=9999=E2=79==99=4 "
            "12=03=10.03=2=1=111110100=2026=D=100.00=0.00=9999=E1=78=PAGTO DAGUA MARCO=99=1 "
            "13=03=10.03=2=3=212110101=2026=C=0.00=100.00=9999=E1=78==2=2 "
            "14=03=10.03=2=2=123100000=2026=D=50.00=0.00=9999=E2=80==1=3");
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(m.executa({"CkDiario"}, 3), QStringList{kSucesso});
            QCOMPARE(m.linhas(kEntradas), entradas);
            QCOMPARE(m.linhas(kDiario), diario);
            QCOMPARE(m.razao("DIARIOCONTABILIDADE"), QStringLiteral("02=10 03=14"));
        }
        // Another year's rows stay.
        QCOMPARE(m.linhas("SELECT COUNT(*) FROM PR_DIARIOCONTABILIDADE WHERE ANO = 2025"), QStringLiteral("1"));
        QVERIFY(m.memo.toPlainText().contains(QStringLiteral("-- Salva na tabela PR_DIARIOCONTABILIDADE")));
    }

    // A refused entry number or staging row halfway: the step is rolled
    // back whole, the entries keep their numbers and the month its rows.
    void refusalHalfwayLeavesTheMonthAsItWas_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("evento");
        QTest::addColumn<QString>("condicao");
        QTest::newRow("entry number") << "CONDIA_TCE" << "UPDATE" << "NEW.SEQUENCIA = 3 AND NEW.SEQ_SAGRES IS NOT NULL";
        QTest::newRow("staging row") << "PR_DIARIOCONTABILIDADE" << "INSERT" << "NEW.SEQCONDIA_TCE = 2";
    }
    void refusalHalfwayLeavesTheMonthAsItWas()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, evento);
        QFETCH(QString, condicao);
        Mundo m(kMarco);
        QCOMPARE(m.executa({"CkDiario"}, 3), QStringList{kSucesso});
        DM->Conexao.ExecSQL("UPDATE CONDIA_TCE SET DATAE = '2026-03-10' WHERE SEQUENCIA = 4");
        const QString entradas = m.linhas(kEntradas), diario = m.linhas(kDiario);
        m.recusa(tabela, evento, condicao);
        const QStringList textos = m.executa({"CkDiario"}, 3);
        QCOMPARE(textos.size(), 2);
        QVERIFY2(textos[0].contains("Registro recusado"), qPrintable(textos[0]));
        QCOMPARE(textos[1], kErro);
        QCOMPARE(m.linhas(kEntradas), entradas);
        QCOMPARE(m.linhas(kDiario), diario);
        QCOMPARE(m.razao("DIARIOCONTABILIDADE"), QStringLiteral("03=4"));
        QVERIFY(!DM->Conexao.InTransaction());
    }

    // A monthly line of a kind the grouping does not number stops the step
    // with a message naming it; the month keeps its rows and numbers.
    void lineWithoutEntryStopsTheStep()
    {
        Mundo m(kMarco);
        QCOMPARE(m.executa({"CkDiario"}, 3), QStringList{kSucesso});
        const QString entradas = m.linhas(kEntradas), diario = m.linhas(kDiario);
        DM->Conexao.ExecSQL(linha(11, 1, "2026-03-25", "111110100", 30, "E9", "1", "0"));
        QCOMPARE(m.executa({"CkDiario"}, 3),
                 (QStringList{"Aviso: Lançamento do diário sem número de fechamento: linha 11, evento E9, data "
                              "25/03/2026. Verifique o tipo do lançamento (IE).",
                              kErro}));
        QCOMPARE(m.linhas(kEntradas), entradas + " 11=-");
        QCOMPARE(m.linhas(kDiario), diario);
    }

    // The opening is stored under "00" with codes from 1 and entry 1; the
    // closing under "13", its codes after December's and its entry after
    // the entity's last; both keep their ledger row under their own month.
    void openingAndClosingRemittances()
    {
        Mundo m(kPlano + linha(1, 1, "2026-01-02", "111110100", 0, "A0", "10", "0") +
                linha(2, 1, "2026-01-02", "721110000", 2, "A1", "10", "0") +
                linha(3, 1, "2026-01-02", "721110000", 2, "A1", "0", "10") +   // a credit of another event: left out
                linha(4, 1, "2026-01-05", "111110100", 2, "J1", "4", "0") +
                linha(5, 1, "2026-12-30", "111110100", 2, "D1", "6", "0", ", SEQ_SAGRES|, 90") +
                linha(6, 1, "2026-12-31", "111110100", 31, "F1", "0", "6") +
                linha(7, 1, "2026-12-31", "511100000", 34, "F2", "0", "1") +   // left out from 2014 on
                linha(8, 2, "2026-12-31", "111110100", 2, "X1", "1", "0", ", SEQ_SAGRES|, 50"));
        QCOMPARE(m.executa({"CkDiario"}, 1, Remessa::Abertura), QStringList{kSucesso});
        QCOMPARE(m.executa({"CkDiario"}, 1), QStringList{kSucesso});
        QCOMPARE(m.executa({"CkDiario"}, 12), QStringList{kSucesso});
        QCOMPARE(m.executa({"CkDiario"}, 12, Remessa::Encerramento), QStringList{kSucesso});
        QCOMPARE(m.linhas("SELECT MES, CODIGO, SEQCONDIA_TCE, LANC_FECHADO, TIPOMOV FROM PR_DIARIOCONTABILIDADE "
                          "ORDER BY MES, CODIGO"),
                 QStringLiteral("00=1=1=1=1 00=2=2=1=1 01=3=3=91=1 01=4=4=92=2 12=5=5=93=2 13=6=6=94=3"));
        QCOMPARE(m.razao("DIARIOCONTABILIDADE"), QStringLiteral("00=2 01=4 12=5 13=6"));
        // December run again: the closing that follows it keeps its codes
        // after December's.
        QCOMPARE(m.executa({"CkDiario"}, 12), QStringList{kSucesso});
        QCOMPARE(m.razao("DIARIOCONTABILIDADE"), QStringLiteral("00=2 01=4 12=5 13=6"));
        QCOMPARE(m.linhas("SELECT MES, CODIGO, LANC_FECHADO FROM PR_DIARIOCONTABILIDADE WHERE MES >= '12' "
                          "ORDER BY MES"),
                 QStringLiteral("12=5=93 13=6=94"));
    }
};

ORV_TEST(TestDiario)
#include "tst_diario.moc"
