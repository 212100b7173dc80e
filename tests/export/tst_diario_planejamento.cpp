#include "common/TestRegistry.h"
#include "fixtures/MundoDiario.h"

#include <QTest>

namespace {
// Application codes and their court sources: 1 marked for re-sending with
// "2013", 103 so marked but sent already, 104 not marked.
const QString kFontes = QStringLiteral(
    "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) "
    "VALUES (1, '1000', '1', '00', '0', '00');"
    "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) "
    "VALUES (2, '1303', '1', '03', '0', '00');"
    "INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE) VALUES ('1000', 'RECURSOS ORDINÁRIOS');"
    "INSERT INTO PR_FONTEPADRAO (FONTE, NOME_FONTE) VALUES ('1303', 'SAÚDE');"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGO_TCE2, TIPOREENVIO) VALUES (1, 1, '1', '2013');"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGO_TCE2, TIPOREENVIO, ENVIADO_TCE) "
    "VALUES (103, 1, '2', '2013', 'S');"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGO_TCE2, TIPOREENVIO) VALUES (104, 1, '2', NULL);");

QString ficha(int ficha, int empresa, const char *local, const char *funcional, const char *economica, int grupo,
              int fonte, const char *dotac, const char *extra)
{
    return QString("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
                   "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, DOTAC, EXTRA, CATEC) "
                   "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, '%9', '339030');")
        .arg(ficha)
        .arg(empresa)
        .arg(local, funcional, economica)
        .arg(grupo)
        .arg(fonte)
        .arg(dotac, extra);
}

// The town hall's budget lines of organs 02 and 03, one of power 99
// outside the budget and one whose group is not its application code's;
// the chamber's line. A town hall action of organ 04 and a chamber action
// of organ 05, neither with budget lines. The expense plan: a category to
// send, one not valid, one sent already. The budget law and the entity
// totals.
const QString kOrcamento =
    kFontes +
    ficha(1, 1, "'02', '02', '01'", "'04', '122', '0001', 2001", "'3', '3', '90', '30', '00'", 1, 1, "350000", "N") +
    ficha(2, 1, "'02', '03', '01'", "'10', '301', '0010', 2010", "'3', '3', '90', '39', '00'", 1, 104, "900000", "N") +
    ficha(3, 2, "'01', '01', '01'", "'01', '031', '0031', 2031", "'3', '1', '90', '11', '00'", 1, 1, "480000", "N") +
    ficha(4, 1, "'99', '09', '01'", "'04', '122', '0001', 2001", "'3', '3', '90', '30', '00'", 1, 1, "700", "S") +
    ficha(5, 1, "'02', '02', '01'", "'04', '122', '0001', 2001", "'3', '3', '90', '36', '00'", 2, 1, "100", "N") +
    QStringLiteral(
        "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '02', 'ADMINISTRAÇÃO');"
        "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '03', 'SAÚDE');"
        "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '01', 'CÂMARA');"
        "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '04', 'OBRAS');"
        "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '05', 'CULTURA');"
        "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('99', '09', 'RESERVA');"
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('02', '02', '01', 'GABINETE');"
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('02', '03', '01', 'FUNDO DE SAÚDE');"
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('01', '01', '01', 'PLENÁRIO');"
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('02', '04', '01', 'OBRAS VIÁRIAS');"
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('02', '05', '01', 'CASA DA CULTURA');"
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('99', '09', '01', 'RESERVA');"
        "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0001', 'ADMINISTRAÇÃO');"
        "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0010', 'SAÚDE');"
        "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0020', 'OBRAS');"
        "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0031', 'LEGISLATIVO');"
        "INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0040', 'CULTURA');"
        "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA) VALUES (1, '0020');"
        "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA) VALUES (2, '0040');"
        "INSERT INTO PPA_ACOES (CODACAO, CODPROG, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV) "
        "VALUES (501, 1, 1, '02', '04', '01', '15', '451', 1005);"
        "INSERT INTO PPA_ACOES (CODACAO, CODPROG, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV) "
        "VALUES (502, 2, 2, '02', '05', '01', '13', '392', 1006);"
        "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES (1005, 'PAVIMENTAÇÃO');"
        "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES (1006, 'FESTIVAL');"
        "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES (2001, 'MANUTENÇÃO DA ADMINISTRAÇÃO');"
        "INSERT INTO TABPROJATIV (PROJATIV, NOME, ENVIADO_TCE) VALUES (2010, 'ATENÇÃO BÁSICA', 'N');"
        "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES (2031, 'AÇÃO LEGISLATIVA');"
        "INSERT INTO TABCATEC_SUB (VALIDO, CATECSUB, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "SUBDESDOBRO, NOME, TIPO_CAT) VALUES ('S', '3.3.90.30.00.00', '3', '3', '90', '30', '00', '00', "
        "'MATERIAL DE CONSUMO', 'A');"
        "INSERT INTO TABCATEC_SUB (VALIDO, CATECSUB, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "SUBDESDOBRO, NOME, TIPO_CAT) VALUES ('N', '3.3.90.39.00.00', '3', '3', '90', '39', '00', '00', "
        "'SERVIÇOS', 'A');"
        "INSERT INTO TABCATEC_SUB (VALIDO, ENVIADO_TCE, CATECSUB, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
        "DESDOBRO, SUBDESDOBRO, NOME, TIPO_CAT) VALUES ('S', 'S', '3.1.90.11.00.00', '3', '1', '90', '11', '00', "
        "'00', 'VENCIMENTOS', 'A');"
        "INSERT INTO PR_LEIATO (CODIGO, ESCOPO_COD, EXCLUIDO_VESPRA, ANOINICIAL, ENVIADO_TCE) "
        "VALUES (4001, 3, 'N', '2026', 'S');"
        "INSERT INTO CROTRAN (EMPRESA, STATUS, TOTAL) VALUES (1, 'REPASSAR', 480000);"
        "INSERT INTO CROTRAN (EMPRESA, STATUS, TOTAL) VALUES (2, 'RECEBER', 480000);"
        "INSERT INTO DESORC (EMPRESA, DOTAC) VALUES (1, 1250000);"
        "INSERT INTO DESORC (EMPRESA, DOTAC) VALUES (2, 480000);"
        "INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (1, '1112', 198000);");

// The entries on the budget lines: January's updates and a decree's entry
// (not an update) on line 2, March's updates on line 1 (one after the 15th), one of the
// last days of 2025, one on the line outside its group, one of the
// chamber.
const QString kLancamentos = QStringLiteral(
    "INSERT INTO DESALD (FICHA, DTLAN, NLANC, VALOR) VALUES (2, '2026-01-20', -1, 25000);"
    "INSERT INTO DESALD (FICHA, DTLAN, NLANC, VALOR) VALUES (2, '2026-01-31', -1, 1000);"
    "INSERT INTO DESALD (FICHA, DTLAN, NLANC, VALOR, DECRETO) VALUES (2, '2026-01-25', 3, 1000, 10);"
    "INSERT INTO DESALD (FICHA, DTLAN, NLANC, VALOR) VALUES (1, '2026-03-05', -1, 500);"
    "INSERT INTO DESALD (FICHA, DTLAN, NLANC, VALOR) VALUES (1, '2026-03-20', -1, -200);"
    "INSERT INTO DESALD (FICHA, DTLAN, NLANC, VALOR) VALUES (1, '2025-12-28', -1, 70);"
    "INSERT INTO DESALD (FICHA, DTLAN, NLANC, VALOR) VALUES (5, '2026-01-22', -1, 10);"
    "INSERT INTO DESALD (FICHA, DTLAN, NLANC, VALOR) VALUES (3, '2026-01-21', -1, 99);");

// What the days do not change: the codes to send, the programs, the
// projects and activities of the town hall, the expense plan and the whole
// initial forecast of the lines in their application code's group.
const QByteArray kFonteReceita = "1234567|1|1000|01|00|00|00|RECURSOS ORDIN\xc1RIOS|\r\n";
const QByteArray kProgramaLOA = "1234567|0001|2026|\r\n1234567|0010|2026|\r\n1234567|0020|2026|\r\n";
const QByteArray kProjetoAtividade = "1234567|1005|2026|PAVIMENTA\xc7\xc3O|\r\n"
                                     "1234567|2001|2026|MANUTEN\xc7\xc3O DA ADMINISTRA\xc7\xc3O|\r\n"
                                     "1234567|2010|2026|ATEN\xc7\xc3O B\xc1SICA|\r\n";
const QByteArray kPlanoDesp = "1234567|3|3|90|30|00|00|2026|MATERIAL DE CONSUMO|A|\r\n";
const QByteArray kPrevisaoInicial =
    "1234567|3|3|90|30|00|00|2026|1|02|001|04|122|0001|2001|1|0000000350000.00|\r\n"
    "1234567|3|3|90|39|00|00|2026|1|03|001|10|301|0010|2010|104|0000000900000.00|\r\n";

// The January gates' files: the town hall's organs and units, every
// entity's totals.
const QByteArray kOrgao = "1234567|02|2026|ADMINISTRA\xc7\xc3O|\r\n1234567|03|2026|SA\xda" "DE|\r\n"
                          "1234567|04|2026|OBRAS|\r\n";
const QByteArray kUnidade = "1234567|02|001|2026|GABINETE|\r\n1234567|03|001|2026|FUNDO DE SA\xda" "DE|\r\n"
                            "1234567|04|001|2026|OBRAS VI\xc1RIAS|\r\n";
const QByteArray kConsolidacao = "1234567|4001|1234567|1|0000000198000.00|\r\n"
                                 "1234567|4001|1234567|2|0000001250000.00|\r\n"
                                 "1234567|4001|1234567|4|0000000480000.00|\r\n"
                                 "1234567|4001|7654321|2|0000000480000.00|\r\n"
                                 "1234567|4001|7654321|3|0000000480000.00|\r\n";
const QByteArray kAnterior = "CONSOLIDACAO DE ANTES\r\n";

const QByteArray kAtualizacaoJaneiro = "1234567|3|3|90|39|00|00|2026|5|1|03|001|10|301|0010|2010|104|0000000926000.00|01|2026|\r\n";
const QByteArray kAtualizacaoMarco = "1234567|3|3|90|30|00|00|2026|5|1|02|001|04|122|0001|2001|1|0000000350500.00|03|2026|\r\n";
}  // namespace

class TestDiarioPlanejamento : public QObject {
    Q_OBJECT
private slots:
    // The planning group of the town hall over three ranges: the organs and
    // units only when the first day lies in January, the entity totals only
    // when the last one does (else no file, an older one left as it was),
    // the forecast updates of the days in the working year (each line's
    // amount once, every entry of the days), the rest whatever the days.
    void planningGroupWritesItsLinesOverTheDays_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QByteArray>("orgao");
        QTest::addColumn<QByteArray>("unidade");
        QTest::addColumn<QByteArray>("consolidacao");
        QTest::addColumn<QByteArray>("atualizacao");
        QTest::newRow("January") << "05/01/2026" << "31/01/2026" << kOrgao << kUnidade << kConsolidacao
                                 << kAtualizacaoJaneiro;
        QTest::newRow("across the year") << "28/12/2025" << "10/01/2026" << QByteArray() << QByteArray()
                                         << kConsolidacao << QByteArray();
        QTest::newRow("January to March") << "20/01/2026" << "15/03/2026" << kOrgao << kUnidade << kAnterior
                                          << kAtualizacaoMarco + kAtualizacaoJaneiro;
        QTest::newRow("March") << "01/03/2026" << "15/03/2026" << QByteArray() << QByteArray() << kAnterior
                               << kAtualizacaoMarco;
    }
    void planningGroupWritesItsLinesOverTheDays()
    {
        QFETCH(QString, ini);
        QFETCH(QString, fim);
        QFETCH(QByteArray, orgao);
        QFETCH(QByteArray, unidade);
        QFETCH(QByteArray, consolidacao);
        QFETCH(QByteArray, atualizacao);
        MundoDiario d(kOrcamento + kLancamentos);
        {
            QFile anterior(d.saida + "ConsolidacaoLOA.txt");
            QVERIFY(anterior.open(QIODevice::WriteOnly));
            anterior.write(kAnterior);
        }
        const FimDiario fimDiario = d.gera(ini, fim);
        QCOMPARE((d.log("ERROLOG_CAD.XML") + d.log("ERROLOG_PLA.XML")).join("\n"), QString());
        QCOMPARE(fimDiario, FimDiario::Concluida);
        // The earlier package's file is replaced on the user's word.
        QCOMPARE(d.textos().size(), 2);
        QVERIFY2(d.textos()[0].contains("Substituir os Arquivos Existentes do pacote anterior"), qPrintable(d.textos()[0]));
        QCOMPARE(d.textos()[1], QStringLiteral("Aviso: Arquivos gerados com sucesso."));
        QCOMPARE(d.lista(), (QStringList{"Tabelas Cadastrais=1", "Módulo Planejamento=1", "Módulo Contábil=1",
                                         "Módulo Licitação=1"}));
        QCOMPARE(d.conteudo("FonteReceita.txt"), kFonteReceita);
        QCOMPARE(d.conteudo("ConsolidacaoLOA.txt"), consolidacao);
        QCOMPARE(d.conteudo("Orgao.txt"), orgao);
        QCOMPARE(d.conteudo("Unidade.txt"), unidade);
        QCOMPARE(d.conteudo("ProgramaLOA.txt"), kProgramaLOA);
        QCOMPARE(d.conteudo("ProjetoAtividade.txt"), kProjetoAtividade);
        QCOMPARE(d.conteudo("PlanoDespOrcamentaria.txt"), kPlanoDesp);
        QCOMPARE(d.conteudo("PrevisaoInicialDespesa.txt"), kPrevisaoInicial);
        QCOMPARE(d.conteudo("AtualizacaoPrevisaoDespesa.txt"), atualizacao);
    }

    // Funding sources, projects and activities and expense plan entries are
    // sent once: marked sent by a clean package, left out of the next.
    void sentOnceRegistersAreLeftOutOfTheNextPackage()
    {
        MundoDiario d(kOrcamento);
        QCOMPARE(d.gera("05/01/2026", "05/01/2026"), FimDiario::Concluida);
        QCOMPARE(d.enviados("VINCODIGO", "VINCODIGO"), QStringLiteral("1,103"));
        QCOMPARE(d.enviados("TABPROJATIV", "PROJATIV"), QStringLiteral("1005,2001,2010"));
        QCOMPARE(d.enviados("TABCATEC_SUB", "CATECSUB"), QStringLiteral("3.1.90.11.00.00,3.3.90.30.00.00"));
        QCOMPARE(d.gera("06/01/2026", "06/01/2026"), FimDiario::Concluida);
        QCOMPARE(d.conteudo("FonteReceita.txt"), QByteArray());
        QCOMPARE(d.conteudo("ProjetoAtividade.txt"), QByteArray());
        QCOMPARE(d.conteudo("PlanoDespOrcamentaria.txt"), QByteArray());
        QCOMPARE(d.conteudo("PrevisaoInicialDespesa.txt"), kPrevisaoInicial);
    }

    // The chamber's package: its own organs, lines and projects; the
    // totals of its entity alone; the budget law not registered gives an
    // empty code.
    void aChamberPackageWritesItsOwnRows()
    {
        MundoDiario d(kOrcamento + "DELETE FROM PR_LEIATO;");
        QCOMPARE(d.gera("02/01/2026", "02/01/2026", 1), FimDiario::Concluida);
        QCOMPARE(d.conteudo("Orgao.txt"), QByteArray("7654321|01|2026|C\xc2MARA|\r\n7654321|05|2026|CULTURA|\r\n"));
        QCOMPARE(d.conteudo("ProjetoAtividade.txt"),
                 QByteArray("7654321|1006|2026|FESTIVAL|\r\n7654321|2031|2026|A\xc7\xc3O LEGISLATIVA|\r\n"));
        QCOMPARE(d.conteudo("ConsolidacaoLOA.txt"),
                 QByteArray("7654321||7654321|2|0000000480000.00|\r\n7654321||7654321|3|0000000480000.00|\r\n"));
        QCOMPARE(d.conteudo("PrevisaoInicialDespesa.txt"),
                 QByteArray("7654321|3|1|90|11|00|00|2026|1|01|001|01|031|0031|2031|1|0000000480000.00|\r\n"));
    }

    // A code without a court source stops the sources' file before its
    // rows: the file empty, the group and the package with findings,
    // nothing marked sent.
    void aCodeWithoutCourtSourceStopsTheSourcesFile()
    {
        MundoDiario d(kOrcamento + "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, TIPOREENVIO) VALUES (106, 1, '2013');");
        QCOMPARE(d.gera("05/01/2026", "05/01/2026"), FimDiario::ComErros);
        QCOMPARE(d.conteudo("FonteReceita.txt"), QByteArray());
        QCOMPARE(d.lista().at(1), QStringLiteral("Módulo Planejamento=2"));
        QCOMPARE(d.enviados("VINCODIGO", "VINCODIGO"), QStringLiteral("103"));
        QCOMPARE(d.enviados("TABPROJATIV", "PROJATIV"), QString());
    }
};
ORV_TEST(TestDiarioPlanejamento)

#include "tst_diario_planejamento.moc"
