/*
 * Tests the fuel-control and tax export layouts against fixtures written as SQL insert text. Each
 * fixture is a QString of statements that a MundoExportacao world or an orvtest::CasoDeLayout case
 * loads. The data-driven test writes one layout for one month and compares the exact bytes, the
 * file status and the findings. The other tests check a vehicle record through
 * HodometroHorimetro_MSG, run the payroll module with nothing to send, and run a demo database
 * through IniciaExecucao, Executa and conclui, as the export dialog does.
 */
#include "common/TestRegistry.h"
#include "fixtures/LogTeste.h"
#include "fixtures/MundoExportacao.h"
#include "validation/MsgControle.h"

#include <QTest>

namespace {
// Two entities: company 1 with CODAUDESP 1234567 and company 2 with 7654321. Every expected line
// below starts with 1234567, even when it reports the company 2 machine, so the first field is the
// exporting entity's code.
const QString kEntidades = QStringLiteral(
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '1234567');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '7654321');");

// The column list is repeated before each VALUES tuple, and every tuple ends in ';'. Each row is
// therefore a complete INSERT statement, and rows can be added or removed one at a time.
const QString kColunasArrecadacao = QStringLiteral(
    "INSERT INTO PR_DIARIOARRECADACAO (IDPESSOA, CODIGO, ANO, MES, RECEITA, TIPOORIG, TIPOARREC, TIPODOC, DOC, DTLAN, "
    "VALOR) VALUES ");
const QString kColunasEstorno = QStringLiteral(
    "INSERT INTO PR_ESTORNODIARIOARRECADACAO (IDPESSOA, CODIGO, ANO, MES, CODORIG, DTLAN, VALOR, MOTIVO) VALUES ");

// The town hall's collections of March (a code with its separators, a
// shorter one without them), the chamber's collection 1 of March, the town
// hall's of February and of the year before; reversals of March: of
// collection 1 (which both entities have), of a collection that does not
// exist, and the chamber's.
const QString kArrecadacao = kEntidades + kColunasArrecadacao +
    "(1234567, 2, 2026, '03', '13210011', 2, 1, 2, '52998224725', '2026-03-06', 20);" + kColunasArrecadacao +
    "(1234567, 1, 2026, '03', '1112.01.1.1.01.01.01.02', 1, 1, 3, '11444777000161', '2026-03-05', 1500.5);" +
    kColunasArrecadacao + "(7654321, 1, 2026, '03', '1112.01.1.1.01.01.01.02', 1, 1, 3, '1', '2026-03-05', 9);" +
    kColunasArrecadacao + "(1234567, 3, 2026, '02', '1112.01.1.1.01.01.01.02', 1, 1, 3, '1', '2026-02-05', 9);" +
    kColunasArrecadacao + "(1234567, 1, 2025, '03', '1112.01.1.1.01.01.01.02', 1, 1, 3, '1', '2025-03-05', 9);" +
    kColunasEstorno + "(1234567, 1, 2026, '03', 1, '2026-03-10', 500, 'ESTORNO D''ÁGUA');" + kColunasEstorno +
    "(1234567, 2, 2026, '03', 9, '2026-03-11', 5, 'SEM ORIGEM');" + kColunasEstorno +
    "(7654321, 1, 2026, '03', 1, '2026-03-10', 9, 'DA CÂMARA');";

const QString kColunasConsumo = QStringLiteral(
    "INSERT INTO PR_CONSUMOCOMBUSTIVEL (IDPESSOA, CODIGO, CDBEM, CATEGDESP, OBJETODESP, MES, ANO, QTDE) VALUES ");
// Consumption rows: the town hall's codes 2 and 1 of March, the chamber's code 3 and the town
// hall's February code 4. Only the first two reach the expected file, and they are reordered by
// code.
const QString kConsumo = kEntidades + kColunasConsumo + "(1234567, 2, 11, '1', '3', '03', 2026, 40);" +
                         kColunasConsumo + "(1234567, 1, 10, '1', '1', '03', 2026, 150.5);" + kColunasConsumo +
                         "(7654321, 3, 10, '1', '1', '03', 2026, 1);" + kColunasConsumo +
                         "(1234567, 4, 10, '1', '1', '02', 2026, 1);";

const QString kColunasVeiculo =
    QStringLiteral("INSERT INTO VEICULO (CODIGO_BEM_PAR, PLACA, MODELO, HORIMETRO, KMINICIAL, BAIXADO) VALUES ");
// Builds a REQUI header and one ICADREQ item that share the same requisition number. The
// placeholders are filled in order: %1 is requi, %2 to %4 are said, data and placa, and %5 is km.
// An exit defaults to SAID 'S'. Requisition 6 passes "N", which is why its 9999 reading is ignored
// in March.
QString saida(int requi, const char *data, const char *placa, int km, const char *said = "S")
{
    return QStringLiteral("INSERT INTO REQUI (REQUI, SAID, DTPAG) VALUES (%1, '%2', '%3');"
                          "INSERT INTO ICADREQ (REQUI, PLACA, KM, QUAN2) VALUES (%1, '%4', %5, 10);")
        .arg(requi)
        .arg(QLatin1String(said), QLatin1String(data), QLatin1String(placa))
        .arg(km);
}

// Vehicles: a car of 2025 with exits in January, February (two readings
// that day) and March (and a requisition of March that is no exit); the
// chamber's machine of March without exits; a car of April; a car written
// off; an old car whose registered reading is no number, with an exit in
// January.
const QString kVeiculos = kEntidades + QStringLiteral(
    "INSERT INTO PT_CADPAT (CODIGO_PAT, SEQ_TCE, EMPRESA_PAT, DATAE_PAT) VALUES (1, 10, 1, '2025-06-01');"
    "INSERT INTO PT_CADPAT (CODIGO_PAT, SEQ_TCE, EMPRESA_PAT, DATAE_PAT) VALUES (2, 11, 2, '2026-03-01');"
    "INSERT INTO PT_CADPAT (CODIGO_PAT, SEQ_TCE, EMPRESA_PAT, DATAE_PAT) VALUES (3, 13, 1, '2026-04-01');"
    "INSERT INTO PT_CADPAT (CODIGO_PAT, SEQ_TCE, EMPRESA_PAT, DATAE_PAT) VALUES (4, 14, 1, '2024-01-01');"
    "INSERT INTO PT_CADPAT (CODIGO_PAT, SEQ_TCE, EMPRESA_PAT, DATAE_PAT) VALUES (5, 12, 1, '2020-01-01');") +
    kColunasVeiculo + "(1, 'AAA1111', 'GOL', 'N', '1000', NULL);" + kColunasVeiculo +
    "(2, 'BBB2222', 'RETROESCAVADEIRA', 'S', '50', 'N');" + kColunasVeiculo +
    "(3, 'DDD4444', 'ONIX', 'N', '0', NULL);" + kColunasVeiculo + "(4, 'EEE5555', 'KOMBI', 'N', '0', 'S');" +
    kColunasVeiculo + "(5, 'CCC3333', 'UNO', NULL, 'ABC', NULL);" + saida(1, "2026-01-05", "AAA1111", 1100) +
    saida(2, "2026-02-10", "AAA1111", 1350) + saida(3, "2026-02-10", "AAA1111", 1200) +
    saida(4, "2026-03-03", "AAA1111", 1500) + saida(5, "2026-03-20", "AAA1111", 1700) +
    saida(6, "2026-03-25", "AAA1111", 9999, "N") + saida(7, "2026-01-09", "CCC3333", 300);

const QString kColunasMovimento =
    QStringLiteral("INSERT INTO MOVEST (CODIGO, EMPRESA, CADPRO, DATA, QUANTIDADE) VALUES ");
// Fuels: two petrol products, a diesel, a flex (code 26) and a material;
// the chamber's petrol and April's movement are not counted.
const QString kEstoque = kEntidades + QStringLiteral(
    "INSERT INTO CADEST (CADPRO, DISC1, TIPOPRO, TIPOCOMB) VALUES ('001.001.001', 'GASOLINA COMUM', 'C', 'G');"
    "INSERT INTO CADEST (CADPRO, DISC1, TIPOPRO, TIPOCOMB) VALUES ('001.001.002', 'GASOLINA ADITIVADA', 'C', 'G');"
    "INSERT INTO CADEST (CADPRO, DISC1, TIPOPRO, TIPOCOMB) VALUES ('001.002.001', 'ÓLEO DIESEL', 'C', 'D');"
    "INSERT INTO CADEST (CADPRO, DISC1, TIPOPRO, TIPOCOMB) VALUES ('001.003.001', 'FLEX', 'C', 'F');"
    "INSERT INTO CADEST (CADPRO, DISC1, TIPOPRO, TIPOCOMB) VALUES ('002.001.001', 'PAPEL', 'M', NULL);") +
    kColunasMovimento + "(1, 1, '001.001.001', '2026-02-01', 100);" + kColunasMovimento +
    "(2, 1, '001.001.001', '2026-03-10', -30);" + kColunasMovimento + "(3, 1, '001.001.002', '2026-03-05', 50);" +
    kColunasMovimento + "(4, 1, '001.002.001', '2025-12-31', 200);" + kColunasMovimento +
    "(5, 1, '001.003.001', '2026-03-31', 10);" + kColunasMovimento + "(6, 1, '002.001.001', '2026-03-01', 999);" +
    kColunasMovimento + "(7, 2, '001.001.001', '2026-03-01', 7);" + kColunasMovimento +
    "(8, 1, '001.001.001', '2026-04-01', 1000);";

// Builds the seven lines EstoqueCombustivel always writes, one per fuel code in the fixed order 1,
// 2, 3, 4, 5, 6, 26. Each line has the form "1234567|1|code|03|2026|opening|closing|". The caller
// supplies the balance pair for codes 1, 3 and 26, and every other code gets zeros.
QByteArray estoque(const char *gasolina, const char *diesel, const char *flex)
{
    QByteArray r;
    const char *const codigos[] = {"1", "2", "3", "4", "5", "6", "26"};
    for (const char *c : codigos) {
        // Each code is wrapped in a QByteArray so that == compares text and not pointers. For
        // example, "26" selects the flex balances.
        const char *saldos = QByteArray(c) == "1" ? gasolina : QByteArray(c) == "3" ? diesel
                                                           : QByteArray(c) == "26" ? flex
                                                                                   : "000000.000|000000.000";
        r += "1234567|1|" + QByteArray(c) + "|03|2026|" + saldos + "|\r\n";
    }
    return r;
}
}  // namespace

class TestControleTributario : public QObject {
    Q_OBJECT
private slots:
    void eachLayoutWritesItsExactLines_data()
    {
        // The row values that follow match the columns these two helpers add. In order they are
        // the layout, the fixture, the month, the expected bytes, the status and the expected
        // findings. In these rows, 1 marks a file with records, 2 a file without records and 0 a
        // file with findings.
        orvtest::colunasDoCaso();
        orvtest::colunasDoArquivo();

        // March's two town-hall collections appear in code order. The revenue code is split after
        // removing its dots. '1112.01.1.1.01.01.01.02' becomes 1|1|1|2|01|1|1|01|01|01|02|00, and
        // the shorter '13210011' becomes 1|3|2|1|00|1|1 padded with 00 parts. The value 1500.5 is
        // written as 0000000001500.50. The chamber's, February's and 2025's collections are
        // absent.
        QTest::newRow("DiarioArrecadacao: the entity's collections of the month by code, the revenue code in parts")
            << "DiarioArrecadacao" << kArrecadacao << 3
            << QByteArray("1234567|000000001|2026|1|1|1|2|01|1|1|01|01|01|02|00|2026|99|1|||3|11444777000161|1|"
                          "2026-03-05|0000000001500.50|\r\n"
                          "1234567|000000002|2026|1|3|2|1|00|1|1|00|00|00|00|00|2026|99|2|||2|52998224725|1|"
                          "2026-03-06|0000000000020.00|\r\n")
            << 1 << QStringList();
        // A month with no collections writes no lines and gives status 2.
        QTest::newRow("DiarioArrecadacao: none in April") << "DiarioArrecadacao" << kArrecadacao << 4 << QByteArray()
                                                          << 2 << QStringList();
        // Only the town hall's reversal of collection 1 is written, with both codes padded to nine
        // digits and both years. The reversal whose origin code is 9 has no matching collection
        // and is dropped. So is the chamber's reversal, even though the chamber also has a
        // collection 1. The SQL doubled quote becomes a single quote in the motive.
        QTest::newRow("EstornoDiarioArrecadacao: once per reversal, with its own entity's collection")
            << "EstornoDiarioArrecadacao" << kArrecadacao << 3
            << QByteArray("1234567|000000001|2026|000000001|2026|2026-03-10|0000000000500.00|ESTORNO D'\xc1GUA|\r\n") << 1
            << QStringList();
        // CDBEM is padded to ten digits and QTDE to three decimals, so 150.5 becomes 000150.500.
        // The chamber's row and February's row are left out.
        QTest::newRow("ConsumoCombustivel: the entity's consumption of the month")
            << "ConsumoCombustivel" << kConsumo << 3
            << QByteArray("1234567|000000001|0000000010|1|1|03|2026|000150.500|\r\n"
                          "1234567|000000002|0000000011|1|3|03|2026|000040.000|\r\n")
            << 1 << QStringList();
        // The resolution text puts a carriage return between the module name and the vehicle
        // details. Both HodometroHorimetro rows reuse it.
        const QString uno = "MÓDULO COMPRAS - CADASTRO DE VEÍCULOS. \r(PLACA Nº CCC3333, DESCRIÇÃO UNO)";
        // Asset 10 opens at 1200, the later of February's two same-day readings (requisition 3),
        // not the higher 1350. It closes at March's last exit, 1700. The chamber's machine
        // (HORIMETRO 'S', type 2) repeats its registered 50 for both readings. The old car opens
        // and closes at January's 300 and raises a finding at line position 3. The April car and
        // the written-off car are absent.
        QTest::newRow("HodometroHorimetro: March's readings of every entity's vehicles")
            << "HodometroHorimetro" << kVeiculos << 3
            << QByteArray("1234567|0000000010|1|03|2026|1|00000001200.00|00000001700.00|0.00||\r\n"
                          "1234567|0000000011|1|03|2026|2|00000000050.00|00000000050.00|0.00||\r\n"
                          "1234567|0000000012|1|03|2026|1|00000000300.00|00000000300.00|0.00||\r\n")
            << 0 << QStringList{"3|Quilometragem inicial do veículo não é um número: ABC.|" + uno};
        // With no earlier month, the opening reading is KMINICIAL: 1000 for the car of 2025, and 0
        // for the car whose registered reading is 'ABC'. That car's finding moves to position 2
        // because it is the second line here.
        QTest::newRow("HodometroHorimetro: January starts at the registered reading")
            << "HodometroHorimetro" << kVeiculos << 1
            << QByteArray("1234567|0000000010|1|01|2026|1|00000001000.00|00000001100.00|0.00||\r\n"
                          "1234567|0000000012|1|01|2026|1|00000000000.00|00000000300.00|0.00||\r\n")
            << 0 << QStringList{"2|Quilometragem inicial do veículo não é um número: ABC.|" + uno};
        // Code 1 sums both petrol products. It opens at 100, from February's movement, and closes
        // at 100 - 30 + 50 = 120. Diesel stays at 200 because it has no March movement. Flex opens
        // at 0 and closes at 10, since the movement dated the 31st is counted. The material, the
        // chamber's 7 and April's 1000 are not counted.
        QTest::newRow("EstoqueCombustivel: every product of a fuel code summed")
            << "EstoqueCombustivel" << kEstoque << 3
            << estoque("000100.000|000120.000", "000200.000|000200.000", "000000.000|000010.000") << 1
            << QStringList();
        // Without fuel products, all seven lines are still written with zeros, yet the status is
        // 2.
        QTest::newRow("EstoqueCombustivel: without fuel, seven lines of zeros and no records")
            << "EstoqueCombustivel" << kEntidades << 3
            << estoque("000000.000|000000.000", "000000.000|000000.000", "000000.000|000000.000") << 2
            << QStringList();
    }
    void eachLayoutWritesItsExactLines()
    {
        orvtest::CasoDeLayout m;
        // Layout names containing "Arrecadacao" are checked under the "Tributário" module label,
        // and every other layout here under "Controle Interno".
        const QString tipo =
            m.layout.contains("Arrecadacao") ? QStringLiteral("Tributário") : QStringLiteral("Controle Interno");
        m.escreve(tipo);
    }

    void vehicleCheck_data()
    {
        QTest::addColumn<QString>("bem");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("with its asset") << "7" << QStringList();
        // A single blank counts as no asset code. The finding is logged at position 1 with the
        // plate and model in its resolution text.
        QTest::newRow("without") << " "
                                 << QStringList{"1|Veículo não possui código de Bem Patrimonial informado.|MÓDULO "
                                                "COMPRAS - CADASTRO DE VEÍCULOS. \r(PLACA Nº AAA1111, DESCRIÇÃO GOL)"};
    }
    void vehicleCheck()
    {
        QFETCH(QString, bem);
        QFETCH(QStringList, log);
        MundoExportacao m;
        TClientDataSet ds;
        orvtest::umaLinha(ds, {"codigo_bem_par", "PLACA", "MODELO"}, {bem, "AAA1111", "GOL"});
        orvtest::confereAchados(HodometroHorimetro_MSG(ds), "HodometroHorimetro", log);
    }

    // Selected or not, the payroll layouts write nothing and list nothing;
    // the module still saves its (empty) error log.
    void payrollWritesNothing()
    {
        MundoExportacao m(kEntidades);
        for (const char *l : {"FolhaXEmpenho", "FolhaXPagamento", "PrevidenciaXEmpenho"})
            m.seleciona(l);
        // The error log is deleted first, so the final exists() check shows that GERA_FOLHA itself
        // wrote it.
        QFile::remove(m.dados + "ERROLOG_FOL.XML");
        m.g->GERA_FOLHA();
        QCOMPARE(m.g->CdsArquivos.RecordCount(), 0);
        QVERIFY(QDir(m.saida).entryList(QDir::Files).isEmpty());
        QVERIFY(QFile::exists(m.dados + "ERROLOG_FOL.XML"));
    }

    // The demo town hall in January through the run as the dialog makes it:
    // the fuel, payroll and tax modules, every file written, nothing found,
    // the archive made.
    void demoRunIsClean()
    {
        MundoExportacao m(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_patrimonio.sql") +
                          orvtest::dbScript("demo/drav_controle_tributario.sql"));
        ParametrosExecucao p;
        p.entidade = "001";
        p.mes = 1;
        p.pasta = m.saida;
        for (const char *modulo : {"GERA_CONTROLE", "GERA_FOLHA", "GERA_TRIBUTARIO"})
            for (const LayoutDescrito &l : moduloExportacao(modulo).layouts)
                p.selecao.emplace_back(l.nome, true);
        // The run is prepared from the parameters and must report Pronta. Dispatchers are assigned
        // only after that, then Executa runs them.
        QCOMPARE(m.g->IniciaExecucao(p), InicioExecucao::Pronta);
        // Dispatchers run in this order. The file list below follows it: the control module's
        // files first, then the tax module's. Payroll adds no row.
        m.g->Dispatchers = {[](TDmGerar &g) { g.GERA_CONTROLE(); }, [](TDmGerar &g) { g.GERA_FOLHA(); },
                            [](TDmGerar &g) { g.GERA_TRIBUTARIO(); }};
        m.g->Executa();
        QCOMPARE(orvtest::linhasDoLog(""), QStringList());
        const FimExecucao fim = m.conclui();
        QCOMPARE(fim.situacao, FimExecucao::Concluida);
        QVERIFY(QFile::exists(fim.arquivoZip));

        QStringList lista;
        TClientDataSet &a = m.g->CdsArquivos;
        for (a.First(); !a.Eof(); a.Next())
            lista << a.FieldByName("ARQUIVO")->AsString() + "=" + a.FieldByName("STATUS")->AsString();
        // The two extra-fuel files have status 2, meaning they were written without records. Every
        // other file has status 1.
        QCOMPARE(lista, (QStringList{"HodometroHorimetro.txt=1", "ConsumoCombustivel.txt=1",
                                     "EntradaExtraCombustivel.txt=2", "SaidaExtraCombustivel.txt=2",
                                     "EstoqueCombustivel.txt=1", "DiarioArrecadacao.txt=1",
                                     "EstornoDiarioArrecadacao.txt=1"}));
        QCOMPARE(m.conteudo("HodometroHorimetro.txt"),
                 QByteArray("4125|0000000002|1|01|2026|1|00000012500.00|00000012650.00|0.00||\r\n"));
        QVERIFY(m.conteudo("EstoqueCombustivel.txt").contains("4125|1|3|01|2026|000500.000|000440.000|\r\n"));
        QCOMPARE(m.conteudo("EstornoDiarioArrecadacao.txt"),
                 QByteArray("4125|000000001|2026|000000001|2026|2026-01-15|0000000000100.00|ESTORNO DE ARRECADA\xc7\xc3O "
                            "EM DUPLICIDADE|\r\n"));
        for (const char *log : {"ERROLOG_INT.XML", "ERROLOG_FOL.XML", "ERROLOG_TRB.XML"})
            QVERIFY2(QFile::exists(m.dados + log), log);
    }
};
ORV_TEST(TestControleTributario)
#include "tst_controle_tributario.moc"
