// The sequence update's engine on small fixtures: the ledger, the period
// lock, the run's preconditions and the stamp steps of commitment
// annulments and settlements with their numbering rules.
#include "common/TestRegistry.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Concorrencia.h"
#include "platform/db/Database.h"
#include "sequencing/MundoAtualiza.h"
#include "sequencing/UDmAtualiza.h"

#include <QTest>

namespace {
const QString kSucesso = orvtest::kSucessoAtualiza;
const QString kErro = orvtest::kErroAtualiza;
using orvtest::ledger;

// The town hall (court code 4125) and another entity (4999) with a budget
// line each; the town hall also has an extra-budgetary line of processed
// payables (3211, RPROC "S").
const QString kBase = QStringLiteral(
    "INSERT INTO CADCLI (CGC, CLNT1, MEXER, EMPRESA) VALUES ('1', 'PREFEITURA', '2026', 1);"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA D''OESTE', '1', '4125');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '4999');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (10, 1, 'N', NULL, 'N');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (11, 1, 'S', '3211101', 'S');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (12, 1, 'S', '1131101', 'N');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (20, 2, 'N', NULL, 'N');");

QString empenho(int pkemp, int nempg, const QString &data, const QString &valor, const QString &tipo, int ficha = 10)
{
    return QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, TPEM, FICHA) VALUES (%1, %2, '%3', %4, '%5', %6);")
        .arg(pkemp)
        .arg(nempg)
        .arg(data, valor, tipo)
        .arg(ficha);
}

QString liquidacao(int pkemp, int numsub, const QString &data, const QString &valor)
{
    return QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (%1, %2, '%3', %4);")
        .arg(pkemp)
        .arg(numsub)
        .arg(data, valor);
}

struct Mundo : orvtest::MundoAtualiza {
    explicit Mundo(const QString &fixture) : MundoAtualiza(kBase + fixture) {}
    QString empenhos() { return codigos("SELECT PKEMP, ESTORNOSEQ_ORDCRONOL FROM DESPES ORDER BY PKEMP"); }
    QString liquidacoes()
    {
        return codigos("SELECT PKEMP || '.' || NUMSUB, LIQSEQ_ORDCRONOL FROM VIEWLIQ ORDER BY PKEMP, NUMSUB");
    }
};
}  // namespace

class TestAtualiza : public QObject {
    Q_OBJECT
private slots:
    // The first code of a month: one above the greatest last code of the
    // earlier months of the same entity, year and key; 0 when the ledger has
    // none above 0.
    void firstCodeComesFromTheEarlierMonthsOfTheLedger_data()
    {
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<qlonglong>("esperado");
        QTest::newRow("empty ledger") << QString() << "03" << 0LL;
        QTest::newRow("greatest earlier month") << ledger("01", "LIQUIDACAO", 7) + ledger("02", "LIQUIDACAO", 5) << "03"
                                                << 8LL;
        QTest::newRow("the month itself and later ones do not count")
            << ledger("03", "LIQUIDACAO", 40) + ledger("04", "LIQUIDACAO", 50) + ledger("02", "LIQUIDACAO", 9) << "03"
            << 10LL;
        QTest::newRow("only zeros") << ledger("01", "LIQUIDACAO", 0) << "02" << 0LL;
        QTest::newRow("the opening month counts for January") << ledger("00", "LIQUIDACAO", 3) << "01" << 4LL;
        QTest::newRow("other key, entity and year")
            << ledger("01", "ESTORNOLIQUIDACAO", 70) + ledger("01", "LIQUIDACAO", 80, 4999) +
                   ledger("01", "LIQUIDACAO", 90, 4125, 2025)
            << "03" << 0LL;
    }
    void firstCodeComesFromTheEarlierMonthsOfTheLedger()
    {
        QFETCH(QString, linhas);
        QFETCH(QString, mes);
        QFETCH(qlonglong, esperado);
        Mundo m(linhas);
        QCOMPARE(m.dm->RETORNA_SEQ("4125", "2026", "LIQUIDACAO", mes), esperado);
    }

    // Nothing runs, and no end message follows, when the entity, its court
    // code, the month or the options do not allow it.
    void runRefusedBeforeAnyStep_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<int>("mes");
        QTest::addColumn<bool>("opcao");
        QTest::addColumn<QString>("mensagem");
        const QString semCodigo = "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, 'FUNDO', '3', NULL);";
        QTest::newRow("no entity chosen") << QString() << QString() << 3 << true << "Aviso: Selecione uma Entidade!";
        QTest::newRow("entity without court code")
            << semCodigo << "003 - FUNDO" << 3 << true
            << "Aviso: Entidade não possui Código do Órgão do TCE cadastrado no sistema";
        QTest::newRow("entity text with a quote")
            << QString() << "0'1 - X" << 3 << true
            << "Aviso: Entidade não possui Código do Órgão do TCE cadastrado no sistema";
        QTest::newRow("month up to the lock") << "UPDATE TABEMPRESA SET TRAVADIARIO = '2026-03-31' WHERE EMPRESA = 1;"
                                              << "001 - PREFEITURA" << 3 << true
                                              << "Aviso: Mês já fechado ou enviado ao TCE!!!";
        QTest::newRow("month before the lock") << "UPDATE TABEMPRESA SET TRAVADIARIO = '2026-05-31' WHERE EMPRESA = 1;"
                                               << "001 - PREFEITURA" << 2 << true
                                               << "Aviso: Mês já fechado ou enviado ao TCE!!!";
        QTest::newRow("no option") << QString() << "001 - PREFEITURA" << 3 << false
                                   << "Aviso: Selecione pelo menos uma das Opções!";
        // Another station exports the entity (it holds the entity's row):
        // the update waits its bounded time, then numbers nothing.
        QTest::newRow("entity held by another station's export")
            << "reservada" << "001 - PREFEITURA" << 3 << true
            << "Aviso: Outra estação está gerando os arquivos ou atualizando as sequências desta entidade neste "
               "momento.\r\rAguarde a outra estação terminar e atualize novamente. Nenhuma sequência foi alterada.";
    }
    void runRefusedBeforeAnyStep()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, entidade);
        QFETCH(int, mes);
        QFETCH(bool, opcao);
        QFETCH(QString, mensagem);
        const bool reservada = fixture == QLatin1String("reservada");
        Mundo m((reservada ? QString() : fixture) + empenho(1, 1, "2026-01-10", "-5", "AN") +
                liquidacao(1, 1, "2026-02-10", "5") + liquidacao(1, 2, "2026-03-10", "5"));
        ReservaGeracao outraEstacao;
        if (reservada) {
            QVERIFY(outraEstacao.reserva(DM->Conexao, 1, 0));
            m.dm->EsperaEntidadeMs = 300;
        }
        const QStringList opcoes = opcao ? QStringList{"CkEmpenhosAN", "CkLiquidacao"} : QStringList{};
        QCOMPARE(m.executa(opcoes, mes, entidade), QStringList{mensagem});
        QCOMPARE(m.empenhos(), QStringLiteral("1=-"));
        QCOMPARE(m.liquidacoes(), QStringLiteral("1.1=- 1.2=-"));
        QVERIFY(m.comandos.isEmpty());
    }

    // A lock in a later month than the run's, or no lock: the run goes on.
    void monthAfterTheLockRuns_data()
    {
        QTest::addColumn<QString>("trava");
        QTest::newRow("no lock") << "NULL";
        QTest::newRow("locked up to February") << "'2026-02-28'";
    }
    void monthAfterTheLockRuns()
    {
        QFETCH(QString, trava);
        Mundo m("UPDATE TABEMPRESA SET TRAVADIARIO = " + trava + " WHERE EMPRESA = 1;" +
                liquidacao(1, 1, "2026-03-10", "5") + empenho(1, 1, "2026-01-01", "5", "OR"));
        QCOMPARE(m.executa({"CkLiquidacao"}, 3), QStringList{kSucesso});
        QCOMPARE(m.liquidacoes(), QStringLiteral("1.1=1"));
    }

    // Each stamp step numbers its units of the month in its order, the key
    // breaking ties, from one above the ledger's earlier months; records of
    // other entities, months, years, kinds and budget lines keep their value.
    // A settlement's date holds a time of day: settlements of one day follow
    // the commitment number and the settlement number, whatever their hour.
    void stampStepNumbersTheMonthInDateOrder_data()
    {
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<int>("ultimo");
        QTest::addColumn<QString>("consulta");
        const QString empenhos = "SELECT PKEMP, ESTORNOSEQ_ORDCRONOL FROM DESPES ORDER BY PKEMP";
        const QString liquidacoes =
            "SELECT PKEMP || '.' || NUMSUB, LIQSEQ_ORDCRONOL FROM VIEWLIQ ORDER BY PKEMP, NUMSUB";
        const QString comuns = ledger("02", "ESTORNOEMPENHO", 4) + ledger("02", "LIQUIDACAO", 4) +
                               ledger("02", "ESTORNOLIQUIDACAO", 4);
        QTest::newRow("commitment annulments")
            << "CkEmpenhosAN" << "ESTORNOEMPENHO"
            << comuns + empenho(1, 30, "2026-03-20", "-10", "AN") + empenho(2, 20, "2026-03-20", "-10", "DA") +
                   empenho(3, 20, "2026-03-20", "-10", "AN") + empenho(4, 99, "2026-03-02", "-1", "AN") +
                   empenho(5, 1, "2026-03-05", "10", "OR") +         // not an annulment
                   empenho(6, 1, "2026-03-05", "-10", "OR") +        // negative, but not of kind AN or DA
                   empenho(7, 1, "2026-04-01", "-10", "AN") +        // April
                   empenho(8, 1, "2025-03-05", "-10", "AN") +        // previous year
                   empenho(9, 1, "2026-03-05", "-10", "AN", 20) +    // another entity
                   empenho(10, 1, "2026-03-05", "-10", "AN", 11) +   // extra-budgetary payables: numbered
                   empenho(11, 1, "2026-03-05", "-10", "AN", 12)     // extra-budgetary, not 3211: not numbered
            << "1=9 2=7 3=8 4=5 5=- 6=- 7=- 8=- 9=- 10=6 11=-" << 9 << empenhos;
        QTest::newRow("settlements")
            << "CkLiquidacao" << "LIQUIDACAO"
            << comuns + empenho(1, 30, "2026-01-01", "10", "OR") + empenho(2, 20, "2026-01-01", "10", "OR") +
                   empenho(3, 40, "2026-01-01", "10", "OR", 11) + empenho(4, 50, "2026-01-01", "10", "OR", 20) +
                   liquidacao(1, 2, "2026-03-31 07:10:00", "1") + liquidacao(1, 1, "2026-03-31 23:50:00", "1") +
                   liquidacao(2, 5, "2026-03-31 23:59:00", "1") + liquidacao(2, 6, "2026-03-01", "1") +
                   liquidacao(1, 3, "2026-03-21", "-1") +   // an annulment
                   liquidacao(3, 1, "2026-03-05", "1") +    // processed payables: not numbered here
                   liquidacao(4, 1, "2026-03-05", "1") +    // another entity
                   liquidacao(1, 4, "2026-02-05", "1") +    // February, numbered then
                   "UPDATE VIEWLIQ SET LIQSEQ_ORDCRONOL = 4 WHERE PKEMP = 1 AND NUMSUB = 4;"
            << "1.1=7 1.2=8 1.3=- 1.4=4 2.5=6 2.6=5 3.1=- 4.1=-" << 8 << liquidacoes;
        QTest::newRow("settlement annulments")
            << "CkLiquidacaoAN" << "ESTORNOLIQUIDACAO"
            << comuns + empenho(1, 30, "2026-01-01", "10", "OR") + empenho(3, 40, "2026-01-01", "10", "OR", 11) +
                   liquidacao(1, 1, "2026-03-31 23:50:00", "-1") + liquidacao(1, 2, "2026-03-10", "-1") +
                   liquidacao(1, 3, "2026-03-10", "1") +             // a settlement
                   liquidacao(3, 1, "2026-03-31 08:00:00", "-1")     // processed payables: numbered here
            << "1.1=6 1.2=5 1.3=- 3.1=7" << 7 << liquidacoes;
        // Amendments of one agreement on one date share a code.
        QTest::newRow("agreement amendments")
            << "CkAditConv" << "ADITIVOCONVENIO"
            << ledger("02", "ADITIVOCONVENIO", 4) +
                   "INSERT INTO CADCONV (EMPRESA, CONVENIO) VALUES (1, 'C-1');"
                   "INSERT INTO CADCONV (EMPRESA, CONVENIO) VALUES (1, 'C''2');"
                   "INSERT INTO CADCONV (EMPRESA, CONVENIO) VALUES (2, 'C-3');"
                   "INSERT INTO CADCONVADITAMENTO (CONVENIO, DTLAN) VALUES ('C-1', '2026-03-10');"
                   "INSERT INTO CADCONVADITAMENTO (CONVENIO, DTLAN) VALUES ('C-1', '2026-03-10');"
                   "INSERT INTO CADCONVADITAMENTO (CONVENIO, DTLAN) VALUES ('C''2', '2026-03-05');"
                   "INSERT INTO CADCONVADITAMENTO (CONVENIO, DTLAN) VALUES ('C-3', '2026-03-01');"
                   "INSERT INTO CADCONVADITAMENTO (CONVENIO, DTLAN) VALUES ('C-1', '2026-04-01');"
            << "C'2@2026-03-05=5 C-1@2026-03-10=6 C-1@2026-03-10=6 C-1@2026-04-01=- C-3@2026-03-01=-" << 6
            << "SELECT CONVENIO || '@' || DTLAN, SEQ_ORDCRO FROM CADCONVADITAMENTO ORDER BY CONVENIO, DTLAN";
        // Works of the month in the order of their start, whatever their date.
        QTest::newRow("public works")
            << "CkIntervencao" << "INTERVENCAO"
            << ledger("02", "INTERVENCAO", 4) +
                   "INSERT INTO CADOBRA (SEQUENCIAL, EMPRESA, DATA, DATAINI) VALUES (1, 1, '2026-03-20', '2026-01-10');"
                   "INSERT INTO CADOBRA (SEQUENCIAL, EMPRESA, DATA, DATAINI) VALUES (2, 1, '2026-03-02', '2026-02-15');"
                   "INSERT INTO CADOBRA (SEQUENCIAL, EMPRESA, DATA, DATAINI) VALUES (3, 1, '2026-03-05', '2026-02-15');"
                   "INSERT INTO CADOBRA (SEQUENCIAL, EMPRESA, DATA, DATAINI) VALUES (4, 2, '2026-03-01', '2025-01-01');"
                   "INSERT INTO CADOBRA (SEQUENCIAL, EMPRESA, DATA, DATAINI) VALUES (5, 1, '2026-04-01', '2025-01-01');"
            << "1=5 2=6 3=7 4=- 5=-" << 7 << "SELECT SEQUENCIAL, SEQ_ORDCRO FROM CADOBRA ORDER BY SEQUENCIAL";
        // Authorisers of every entity, one code per unit of the month, also
        // on the unit's rows of other months; an empty unit code is a unit.
        QTest::newRow("expense authorisers")
            << "CkAutoriz" << "CADASTROSECRETARIO"
            << ledger("02", "CADASTROSECRETARIO", 4) +
                   "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, DTINI) VALUES ('02', '03', '01', '2026-03-10');"
                   "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, DTINI) VALUES ('02', '01', '01', '2026-03-01');"
                   "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, DTINI, SEQ) VALUES ('02', '03', '01', '2026-02-05', 4);"
                   "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, DTINI) VALUES ('01', '01', '01', '2026-03-20');"
                   "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, DTINI) VALUES ('02', '01', NULL, '2026-03-15');"
                   "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, DTINI) VALUES ('02', '02', '01', '2026-04-01');"
            << "205=8 301=7 310=8 315=6 320=5 401=-" << 8
            << "SELECT EXTRACT(MONTH FROM DTINI) * 100 + EXTRACT(DAY FROM DTINI), SEQ FROM TABAUTORIZADOR ORDER BY 1";
    }
    void stampStepNumbersTheMonthInDateOrder()
    {
        QFETCH(QString, opcao);
        QFETCH(QString, chave);
        QFETCH(QString, fixture);
        QFETCH(QString, esperado);
        QFETCH(int, ultimo);
        QFETCH(QString, consulta);
        Mundo m(fixture);
        QCOMPARE(m.executa({opcao}, 3), QStringList{kSucesso});
        QCOMPARE(m.codigos(consulta), esperado);
        QCOMPARE(m.razao(chave), QStringLiteral("02=4 03=") + QString::number(ultimo));
        // The progress window opened once and closed again.
        QCOMPARE(m.comandos.count("CRIAR"), 1);
        QCOMPARE(m.comandos.last(), QStringLiteral("DESTRUIR"));
        // A stamp step writes nothing to the statement log.
        QVERIFY(m.memo.toPlainText().isEmpty());

        // Run again: the same codes, the same ledger.
        QCOMPARE(m.executa({opcao}, 3), QStringList{kSucesso});
        QCOMPARE(m.codigos(consulta), esperado);
        QCOMPARE(m.razao(chave), QStringLiteral("02=4 03=") + QString::number(ultimo));
    }

    // The next month continues after the month's last code; re-running an
    // earlier month that gained a record renumbers it and every later
    // numbered month in the same step, with their ledger rows, so that no
    // two records share a code.
    void laterMonthsFollowTheMonthWithoutDuplicates()
    {
        Mundo m(empenho(1, 1, "2026-01-01", "10", "OR") + liquidacao(1, 1, "2026-03-05", "1") +
                liquidacao(1, 2, "2026-03-06", "1") + liquidacao(1, 3, "2026-04-02", "1") +
                liquidacao(1, 4, "2026-05-09", "1"));
        QCOMPARE(m.executa({"CkLiquidacao"}, 3), QStringList{kSucesso});
        QCOMPARE(m.executa({"CkLiquidacao"}, 4), QStringList{kSucesso});
        QCOMPARE(m.executa({"CkLiquidacao"}, 5), QStringList{kSucesso});
        QCOMPARE(m.liquidacoes(), QStringLiteral("1.1=1 1.2=2 1.3=3 1.4=4"));
        QCOMPARE(m.razao("LIQUIDACAO"), QStringLiteral("03=2 04=3 05=4"));

        // A March settlement entered late, dated before the others.
        DM->Conexao.ExecSQL(liquidacao(1, 5, "2026-03-01", "1"));
        QCOMPARE(m.executa({"CkLiquidacao"}, 3), QStringList{kSucesso});
        QCOMPARE(m.liquidacoes(), QStringLiteral("1.1=2 1.2=3 1.3=4 1.4=5 1.5=1"));
        QCOMPARE(m.razao("LIQUIDACAO"), QStringLiteral("03=3 04=4 05=5"));
        QCOMPARE(DM->Conexao.selectValue("SELECT COUNT(DISTINCT LIQSEQ_ORDCRONOL) FROM VIEWLIQ").toInt(), 5);

        // April loses its only settlement to June: re-running April leaves
        // April empty, May continues right after March.
        DM->Conexao.ExecSQL("UPDATE VIEWLIQ SET DATAE = '2026-06-01', LIQSEQ_ORDCRONOL = NULL "
                            "WHERE PKEMP = 1 AND NUMSUB = 3");
        QCOMPARE(m.executa({"CkLiquidacao"}, 4), QStringList{kSucesso});
        QCOMPARE(m.liquidacoes(), QStringLiteral("1.1=2 1.2=3 1.3=- 1.4=4 1.5=1"));
        QCOMPARE(m.razao("LIQUIDACAO"), QStringLiteral("03=3 04=3 05=4"));
        QCOMPARE(m.executa({"CkLiquidacao"}, 6), QStringList{kSucesso});
        QCOMPARE(m.liquidacoes(), QStringLiteral("1.1=2 1.2=3 1.3=5 1.4=4 1.5=1"));
    }

    // A later month whose ledger row holds a code while its records hold
    // none was never numbered: running an earlier month leaves its records
    // and its ledger row as they were, and that month keeps its own run.
    void laterMonthWithALedgerRowAloneIsLeftAsItWas_data()
    {
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("registros");  // the records' codes
        QTest::addColumn<QString>("esperado");   // after the February run
        QTest::addColumn<QString>("razao");      // the ledger after it
        QTest::newRow("settlements")
            << "CkLiquidacao"
            << empenho(1, 1, "2026-01-01", "10", "OR") + liquidacao(1, 1, "2026-02-05", "1") +
                   liquidacao(1, 2, "2026-03-05", "1") + ledger("03", "LIQUIDACAO", 9)
            << "LIQUIDACAO"
            << "SELECT PKEMP || '.' || NUMSUB, LIQSEQ_ORDCRONOL FROM VIEWLIQ ORDER BY PKEMP, NUMSUB"
            << "1.1=1 1.2=-"
            << "02=1 03=9";
        QTest::newRow("commitment annulments")
            << "CkEmpenhosAN"
            << empenho(2, 2, "2026-02-05", "-1", "AN") + empenho(3, 3, "2026-03-05", "-1", "AN") +
                   ledger("03", "ESTORNOEMPENHO", 9)
            << "ESTORNOEMPENHO"
            << "SELECT PKEMP, ESTORNOSEQ_ORDCRONOL FROM DESPES ORDER BY PKEMP"
            << "2=1 3=-"
            << "02=1 03=9";
        QTest::newRow("a rebuilt staging table")
            << "CkConsComb" << ledger("03", "CONSUMOCOMBUSTIVEL", 9) << "CONSUMOCOMBUSTIVEL"
            << "SELECT MES, CODIGO FROM PR_CONSUMOCOMBUSTIVEL ORDER BY MES, CODIGO" << QString() << "02=0 03=9";
    }
    void laterMonthWithALedgerRowAloneIsLeftAsItWas()
    {
        QFETCH(QString, opcao);
        QFETCH(QString, fixture);
        QFETCH(QString, chave);
        QFETCH(QString, registros);
        QFETCH(QString, esperado);
        QFETCH(QString, razao);
        Mundo m(fixture);
        QCOMPARE(m.executa({opcao}, 2), QStringList{kSucesso});
        QCOMPARE(m.codigos(registros), esperado);
        QCOMPARE(m.razao(chave), razao);
        // March keeps its own run, which continues after February.
        QCOMPARE(m.executa({opcao}, 3), QStringList{kSucesso});
        QCOMPARE(m.dm->RETORNA_SEQ("4125", "2026", chave, "03"), razao.startsWith("02=1") ? 2LL : 0LL);
    }

    // A month without records still writes its ledger row, one below its
    // first code: a month that lost its records no longer hands its stale
    // last code to the next one.
    void emptyMonthWritesItsLedgerRow()
    {
        Mundo m(empenho(1, 1, "2026-01-01", "10", "OR") + liquidacao(1, 1, "2026-02-05", "1") + ledger("03", "LIQUIDACAO", 9) +
                "UPDATE VIEWLIQ SET LIQSEQ_ORDCRONOL = 6 WHERE PKEMP = 1;" + ledger("02", "LIQUIDACAO", 6));
        QCOMPARE(m.executa({"CkLiquidacao"}, 3), QStringList{kSucesso});
        QCOMPARE(m.razao("LIQUIDACAO"), QStringLiteral("02=6 03=6"));
        QCOMPARE(m.dm->RETORNA_SEQ("4125", "2026", "LIQUIDACAO", "04"), 7LL);
    }

    // The ledger has no key: stations of before its hold may have written a
    // month twice. The update numbers on from the greatest code of the
    // copies, renumbers a later month found twice once, and writes the
    // month's last code into every copy of its row, so all read the same.
    void aMonthWrittenTwiceInTheLedger()
    {
        Mundo m(empenho(1, 1, "2026-01-01", "10", "OR") + liquidacao(1, 1, "2026-02-05", "1") +
                liquidacao(1, 2, "2026-02-06", "1") + liquidacao(1, 3, "2026-03-02", "1") +
                "UPDATE VIEWLIQ SET LIQSEQ_ORDCRONOL = 12 WHERE NUMSUB = 3;" + ledger("01", "LIQUIDACAO", 3) +
                ledger("01", "LIQUIDACAO", 7) + ledger("02", "LIQUIDACAO", 0) + ledger("02", "LIQUIDACAO", 0) +
                ledger("03", "LIQUIDACAO", 12) + ledger("03", "LIQUIDACAO", 12));
        QCOMPARE(m.executa({"CkLiquidacao"}, 2), QStringList{kSucesso});
        QCOMPARE(m.liquidacoes(), QStringLiteral("1.1=8 1.2=9 1.3=10"));
        QCOMPARE(m.codigos("SELECT MES, ULTSEQ FROM PR_SEQGERENCIA WHERE TABELA = 'LIQUIDACAO' ORDER BY MES, ULTSEQ"),
                 QStringLiteral("01=3 01=7 02=9 02=9 03=10 03=10"));
    }

    // Without ledger rows the month continues after the greatest code
    // stamped in the earlier months, or starts at 1.
    void withoutLedgerTheStampedCodesGiveTheStart_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("first run of the year") << QString() << "1.1=1 1.2=2";
        QTest::newRow("earlier months stamped")
            << liquidacao(1, 7, "2026-01-10", "1") + liquidacao(1, 8, "2026-02-10", "1") +
                   "UPDATE VIEWLIQ SET LIQSEQ_ORDCRONOL = NUMSUB + 10 WHERE NUMSUB > 6;"
            << "1.1=19 1.2=20 1.7=17 1.8=18";
    }
    void withoutLedgerTheStampedCodesGiveTheStart()
    {
        QFETCH(QString, antes);
        QFETCH(QString, esperado);
        Mundo m(empenho(1, 1, "2026-01-01", "10", "OR") + antes + liquidacao(1, 1, "2026-03-05", "1") +
                liquidacao(1, 2, "2026-03-06", "1"));
        QCOMPARE(m.executa({"CkLiquidacao"}, 3), QStringList{kSucesso});
        QCOMPARE(m.liquidacoes(), esperado);
    }

    // An earlier month with a record still without a code refuses the step
    // and ends the run: the month must be numbered first.
    void earlierMonthWithoutCodeEndsTheRun()
    {
        Mundo m(empenho(1, 1, "2026-01-01", "10", "OR") + liquidacao(1, 1, "2026-02-05", "1") +
                liquidacao(1, 2, "2026-03-05", "1") + liquidacao(1, 3, "2026-03-06", "-1"));
        QCOMPARE(m.executa({"CkLiquidacao", "CkLiquidacaoAN"}, 3),
                 (QStringList{"Aviso: Liquidação com código sequencial nulo para o mês 2", "Aviso: Operação cancelada",
                              kErro}));
        // The annulment step, later in the run, did not run.
        QCOMPARE(m.liquidacoes(), QStringLiteral("1.1=- 1.2=- 1.3=-"));
        QCOMPARE(m.comandos, (QStringList{"CRIAR", "DESTRUIR"}));

        // Numbering February first lets March through.
        QCOMPARE(m.executa({"CkLiquidacao"}, 2), QStringList{kSucesso});
        QCOMPARE(m.executa({"CkLiquidacao", "CkLiquidacaoAN"}, 3), QStringList{kSucesso});
        QCOMPARE(m.liquidacoes(), QStringLiteral("1.1=1 1.2=2 1.3=1"));
    }

    // A record the database refuses halfway through: the step is rolled
    // back whole (the month's codes, the later months' codes and the
    // ledger stay as they were) and the run ends with the error message.
    void failureHalfwayKeepsTheMonthAsItWas()
    {
        Mundo m(empenho(1, 1, "2026-01-01", "10", "OR") + liquidacao(1, 1, "2026-03-05", "1") +
                liquidacao(1, 2, "2026-03-06", "1") + liquidacao(1, 3, "2026-04-06", "1"));
        QCOMPARE(m.executa({"CkLiquidacao"}, 3), QStringList{kSucesso});
        QCOMPARE(m.executa({"CkLiquidacao"}, 4), QStringList{kSucesso});
        DM->Conexao.ExecSQL(liquidacao(1, 4, "2026-03-01", "1"));
        DM->Conexao.ExecSQL("CREATE EXCEPTION E_RECUSA 'Liquidação recusada'");
        DM->Conexao.ExecSQL("CREATE TRIGGER TG_RECUSA FOR VIEWLIQ BEFORE UPDATE AS BEGIN "
                            "IF (NEW.NUMSUB = 2) THEN EXCEPTION E_RECUSA; END");
        DM->Conexao.Close();  // the new trigger applies from the next attachment

        const QStringList textos = m.executa({"CkLiquidacao", "CkLiquidacaoAN"}, 3);
        QCOMPARE(textos.size(), 2);
        QVERIFY2(textos[0].contains("Liquidação recusada"), qPrintable(textos[0]));
        QCOMPARE(textos[1], kErro);
        QCOMPARE(m.liquidacoes(), QStringLiteral("1.1=1 1.2=2 1.3=3 1.4=-"));
        QCOMPARE(m.razao("LIQUIDACAO"), QStringLiteral("03=2 04=3"));
        QCOMPARE(m.comandos.last(), QStringLiteral("DESTRUIR"));
        QVERIFY(!DM->Conexao.InTransaction());
    }

    // Another station holds a row the step writes: the step never waits on
    // its lock. It is undone and tried again, the window answering between
    // attempts, for a bounded time; then the user is told in Portuguese what
    // is held and the month stays as it was. Let go meanwhile (the other
    // station commits its change), the next attempt numbers the month.
    void aRowAnotherStationHoldsIsTriedAgainThenTold_data()
    {
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("retida");  // what the other station writes and keeps
        QTest::addColumn<QString>("contado");
        QTest::newRow("the month's ledger row")
            << "CkLiquidacao"
            << "UPDATE PR_SEQGERENCIA SET ULTSEQ = 7 WHERE MES = '03'"
            << "O controle de sequências desta entidade (PR_SEQGERENCIA) está sendo alterado por outra estação";
        QTest::newRow("a settlement of the month")
            << "CkLiquidacao"
            << "UPDATE VIEWLIQ SET VADEM = 2 WHERE NUMSUB = 2"
            << "O cadastro de liquidações do mês (VIEWLIQ) está sendo alterado por outra estação";
        QTest::newRow("a staging row of the month")
            << "CkConsComb"
            << "UPDATE PR_CONSUMOCOMBUSTIVEL SET CODIGO = 8 WHERE MES = '03'"
            << "O movimento \"Consumo de Combustível\" do mês (PR_CONSUMOCOMBUSTIVEL) está sendo alterado por "
               "outra estação";
        // This step logs its statement inside its transaction, before its
        // ledger row: once, however many attempts it took.
        QTest::newRow("the ledger row of a step that logs its statement")
            << "CkDocFiscalEst"
            << "UPDATE PR_SEQGERENCIA SET ULTSEQ = 7 WHERE MES = '03'"
            << "O controle de sequências desta entidade (PR_SEQGERENCIA) está sendo alterado por outra estação";
    }
    void aRowAnotherStationHoldsIsTriedAgainThenTold()
    {
        QFETCH(QString, opcao);
        QFETCH(QString, retida);
        QFETCH(QString, contado);
        Mundo m(empenho(1, 1, "2026-01-01", "10", "OR") + liquidacao(1, 1, "2026-03-05", "1") +
                liquidacao(1, 2, "2026-03-06", "1") + ledger("03", "LIQUIDACAO", 5) +
                ledger("03", "ESTORNODOCUMENTOFISCALLIQUIDACAO", 5) +
                "INSERT INTO PR_CONSUMOCOMBUSTIVEL (IDPESSOA, CODIGO, MES, ANO) VALUES (4125, 4, '03', 2026);");
        const QString estado =
            QStringLiteral("SELECT (SELECT LIST(PKEMP || '.' || NUMSUB || '=' || COALESCE(LIQSEQ_ORDCRONOL, 0)) FROM "
                           "VIEWLIQ) || '|' || "
                           "(SELECT LIST(MES || TABELA || '=' || ULTSEQ) FROM PR_SEQGERENCIA) || '|' || "
                           "(SELECT LIST(MES || '=' || CODIGO) FROM PR_CONSUMOCOMBUSTIVEL) FROM RDB$DATABASE");
        const QString antes = DM->Conexao.selectValue(estado).toString();
        db::Connection outra(DM->Conexao.DatabaseName, DM->Conexao.Settings);
        outra.StartTransaction();
        outra.ExecSQL(retida);

        // Held throughout. The messages come once the entity is let go: a
        // box left open keeps no other station's run of it waiting.
        m.dm->EsperaBloqueioMs = 300;
        int esperas = 0;
        m.dm->AguardaOutraEstacao = [&] { ++esperas; };
        QList<bool> entidadeLivre;
        m.dialogs.onShow = [&](const ui::Box &) {
            ReservaGeracao outraExportacao;
            entidadeLivre << outraExportacao.reserva(DM->Conexao, 1, 0);
        };
        const QStringList textos = m.executa({opcao, "CkConciliacao"}, 3);
        m.dialogs.onShow = nullptr;
        QCOMPARE(entidadeLivre, (QList<bool>{true, true}));
        QCOMPARE(textos.size(), 2);
        QVERIFY2(textos[0].startsWith("Aviso: " + contado), qPrintable(textos[0]));
        QVERIFY2(!textos[0].contains(QLatin1String("conflict")), qPrintable(textos[0]));
        QCOMPARE(textos[1], kErro);
        QVERIFY(esperas > 0);
        QCOMPARE(DM->Conexao.selectValue(estado).toString(), antes);
        QVERIFY(!DM->Conexao.InTransaction());
        // The option after it did not run: its window never opened.
        QVERIFY(!m.protocolo.contains(QStringLiteral("CRIAR Conciliação.")));
        QCOMPARE(m.comandos.last(), QStringLiteral("DESTRUIR"));

        // The other station commits while the step waits: no English update
        // conflict, the month numbered.
        m.dm->EsperaBloqueioMs = 60000;
        m.dm->AguardaOutraEstacao = [&] {
            if (outra.InTransaction())
                outra.Commit();
        };
        QCOMPARE(m.executa({opcao}, 3), QStringList{kSucesso});
        if (opcao == QLatin1String("CkLiquidacao"))
            QCOMPARE(m.razao("LIQUIDACAO"), QStringLiteral("03=2"));
        else
            QCOMPARE(m.memo.toPlainText().count(QStringLiteral("--***** (")), 1);
    }

    // Checked options run in the driver's order, whatever the order of
    // their boxes; the statement log is cleared at the start of a run.
    void optionsRunInTheDriversOrder()
    {
        Mundo m(empenho(1, 1, "2026-01-01", "10", "OR") + empenho(2, 2, "2026-03-01", "-1", "AN") +
                liquidacao(1, 1, "2026-03-05", "1") + liquidacao(1, 2, "2026-03-06", "-1"));
        m.memo.setPlainText("old");
        QStringList avisos;
        m.dm->_Aguarde = [&](const QString &c, const QString &aviso, const QString &, int) {
            if (c == QLatin1String("CRIAR"))
                avisos << aviso;
        };
        QCOMPARE(m.executa({"CkLiquidacaoAN", "CkLiquidacao", "CkEmpenhosAN"}, 3), QStringList{kSucesso});
        QCOMPARE(avisos, (QStringList{"Estorno de Empenho.", "Liquidação.", "Anulação de Liquidação."}));
        QCOMPARE(m.empenhos(), QStringLiteral("1=- 2=1"));
        QCOMPARE(m.liquidacoes(), QStringLiteral("1.1=1 1.2=1"));
        QVERIFY(m.memo.toPlainText().isEmpty());
    }

    // What each kind of step tells the progress window, and when its boxes
    // come: "CRIAR" with its notice, "TOTAL" with the rows after the source
    // query, "INC" a row, "DESTRUIR" at its end or, when it refuses, before
    // its warning; no "ZERAR" but the journal grouping's, whose windows come
    // before the journal step's own. A later month the step renumbers goes
    // on along the same bar.
    void eachStepFollowsTheProgressProtocol_data()
    {
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("protocolo");
        const QString marco = empenho(1, 1, "2026-01-01", "10", "OR") + liquidacao(1, 1, "2026-03-05", "1") +
                              liquidacao(1, 2, "2026-03-06", "1");
        QTest::newRow("stamp step")
            << "CkLiquidacao" << marco
            << QStringList{"CRIAR Liquidação.", "TOTAL 2", "INC", "INC", "DESTRUIR", kSucesso};
        QTest::newRow("stamp step with a later month it renumbers")
            << "CkLiquidacao"
            << marco + liquidacao(1, 3, "2026-04-06", "1") +
                   "UPDATE VIEWLIQ SET LIQSEQ_ORDCRONOL = 5 WHERE NUMSUB = 3;" + ledger("04", "LIQUIDACAO", 5)
            << QStringList{"CRIAR Liquidação.", "TOTAL 2", "INC", "INC", "TOTAL 3", "INC", "DESTRUIR", kSucesso};
        QTest::newRow("stamp step refusing an earlier month without codes")
            << "CkLiquidacao" << empenho(1, 1, "2026-01-01", "10", "OR") + liquidacao(1, 1, "2026-02-05", "1")
            << QStringList{"CRIAR Liquidação.", "DESTRUIR", "Aviso: Liquidação com código sequencial nulo para o mês 2",
                           "Aviso: Operação cancelada", kErro};
        QTest::newRow("rebuild step refusing without the bank movement")
            << "CkPagamentos" << QString()
            << QStringList{"CRIAR Pagamentos", "DESTRUIR",
                           "Aviso: Execute a atualização de sequência de Movimento Diário de Conta Bancária para o mês.",
                           kErro};
        QTest::newRow("rebuild step") << "CkConsComb" << QString()
                                      << QStringList{"CRIAR Consumo de Combustível.", "TOTAL 0", "DESTRUIR", kSucesso};
        QTest::newRow("staging step")
            << "CkViewliqQuant" << QString()
            << QStringList{"CRIAR Liquidação Quantitativa de Empenho", "TOTAL 0", "DESTRUIR", kSucesso};
        QTest::newRow("plan movement step") << "CkIndicador" << QString()
                                            << QStringList{"CRIAR Movimento Indicador.", "TOTAL 0", "DESTRUIR", kSucesso};
        QTest::newRow("non-correlated actions step")
            << "CkAcao_NCorr" << QString()
            << QStringList{"CRIAR Ação Não Correlacionada.", "TOTAL 0", "DESTRUIR", kSucesso};
        QTest::newRow("journal step of a monthly remittance, after its entry grouping")
            << "CkDiario" << QString()
            << QStringList{"CRIAR DiarioContabilidade. / Aguarde: Refazendo Sequência de Fechamento de Débito X "
                           "Crédito. Atualização Demorada!",
                           "ZERAR",
                           "DESTRUIR",
                           "CRIAR DiarioContabilidade. / Aguarde: Atualizando sequência de Fechamento de Débito X "
                           "Crédito.",
                           "ZERAR",
                           "TOTAL 0",
                           "DESTRUIR",
                           "CRIAR Diário Contabilidade.",
                           "TOTAL 0",
                           "DESTRUIR",
                           kSucesso};
    }
    void eachStepFollowsTheProgressProtocol()
    {
        QFETCH(QString, opcao);
        QFETCH(QString, fixture);
        QFETCH(QStringList, protocolo);
        Mundo m(fixture);
        // A refusal is told once its step's transaction is undone: no box
        // while the step holds rows another station may wait for.
        QStringList emTransacao;
        m.dialogs.onShow = [&](const ui::Box &b) {
            if (DM->Conexao.InTransaction())
                emTransacao << b.text;
        };
        m.executa({opcao}, 3);
        QCOMPARE(m.protocolo, protocolo);
        QCOMPARE(emTransacao, QStringList{});
    }

    // The statement log's block for a step.
    void statementLogBlock()
    {
        Mundo m{QString()};
        m.dm->SQL_MEMO("SELECT 1", "Passo", "-- Salva na tabela PR_X");
        m.dm->SQL_MEMO("SELECT 2", "Outro", "  ");
        QCOMPARE(m.memo.toPlainText(),
                 QStringLiteral(" \n--***** (Passo) ****************************\n \n-- Salva na tabela PR_X\n \nSELECT 1\n"
                                " \n--***** (Outro) ****************************\n \nSELECT 2"));
    }
};

ORV_TEST(TestAtualiza)
#include "tst_atualiza.moc"
