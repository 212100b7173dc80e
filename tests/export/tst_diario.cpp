#include "common/TestRegistry.h"
#include "components/EvDateEdit.h"
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/TrataErros.h"
#include "core/UPrincipalOrvandel.h"
#include "export/DmGeraDiario.h"
#include "export/UGeraDiario.h"
#include "fixtures/MundoDiario.h"
#include "fixtures/MundoPrograma.h"
#include "fixtures/TestDb.h"
#include "layouts/Layouts.h"
#include "platform/db/Database.h"
#include "platform/io/IniFile.h"
#include "platform/io/Paths.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/GroupBar.h"

#include <QCheckBox>
#include <QDir>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

namespace {
// Two persons the court takes (a CPF and a CNPJ) and one of a type it does
// not take in this file.
const QString kPessoas = QStringLiteral(
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) "
    "VALUES (2, '529.982.247-25', 'JOÃO D''ÁVILA', 'RUA A, 1', 4125506, 'PR', '85500-000');"
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) "
    "VALUES (3, '11.444.777/0001-61', 'ARAUCÁRIA LTDA', 'AV. B, 2', 4106902, 'PR', '80000-000');"
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) "
    "VALUES (1, '99999999999', 'TIPO UM', 'RUA D', 4106902, 'PR', '80000-000');");
const QString kCpfErrado = QStringLiteral(
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) "
    "VALUES (2, '111.444.777-00', 'CPF ERRADO', 'RUA C', 4106902, 'PR', '80000.000');");

// Laws: a law (type 1), an act the monthly file sends by its number alone
// (105) and one that both send so (304); one sent before and one the court
// excluded.
const QString kLeis = QStringLiteral(
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_LEIATO, TIPO_COD, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL) "
    "VALUES (10, '1234', 1, 3, '2025-12-10 10:30:00', '2025', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_LEIATO, TIPO_COD, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL) "
    "VALUES (11, '15', 105, 62, '2026-01-05', '2026', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_LEIATO, TIPO_COD, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, ENVIADO_TCE) "
    "VALUES (12, '16', 1, 3, '2026-01-05', '2026', '2026', 'S');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_LEIATO, TIPO_COD, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, EXCLUIDO_VESPRA) "
    "VALUES (13, '17', 1, 3, '2026-01-05', '2026', '2026', 'S');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_LEIATO, TIPO_COD, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL) "
    "VALUES (15, '88', 304, 9, '2026-02-01', '2026', '2026');");

// Tenders of the town hall around the end of February and of the year; the
// chamber's tender sent in February too.
const QString kLicitacoes = QStringLiteral(
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, DATAE, EMPRESA, ENVIOTCE) VALUES (1, '16', '2026-02-27', 1, NULL);"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, DATAE, EMPRESA, ENVIOTCE) VALUES (2, '17', '2026-02-28', 1, '02');"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, DATAE, EMPRESA, ENVIOTCE) VALUES (3, '18', '2026-03-02', 1, '03');"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, DATAE, EMPRESA, ENVIOTCE) VALUES (4, '19', '2026-03-03', 1, '02');"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, DATAE, EMPRESA, ENVIOTCE) VALUES (5, '22', '2025-12-30', 1, NULL);"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, DATAE, EMPRESA, ENVIOTCE) VALUES (6, '20', '2025-12-31', 1, '12');"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, DATAE, EMPRESA, ENVIOTCE) VALUES (7, '21', '2026-01-01', 1, NULL);"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, DATAE, EMPRESA, ENVIOTCE) VALUES (8, '23', '2026-01-02', 1, NULL);"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, DATAE, EMPRESA, ENVIOTCE) VALUES (9, '90', '2026-02-28', 2, '02');");

const QString kSucesso = QStringLiteral("Aviso: Arquivos gerados com sucesso.");
// Nothing waits to be marked sent in these packages: nothing is said of it.
QString comErro()
{
    return QStringLiteral("Aviso: Arquivo gerado com erro! \rVerifique o relatório de Log de erros.");
}

// Budget lines of the town hall: unit 02/03/01, unit 02/09/01 (no
// authoriser), an extra-budgetary one; one of the chamber. The unit's
// authoriser changes on 10 March. Creditors: a company and a person, both
// in the persons register (kPessoas); 103 is a COVID-19 source.
const QString kOrcamento = QStringLiteral(
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) "
    "VALUES (10, 1, 'N', '02', '03', '01', '10', '301', '0010', '2010');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) "
    "VALUES (11, 1, 'N', '02', '09', '01', '04', '122', '0001', '2001');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (12, 1, 'S', '02', '03', '01');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (30, 2, 'N', '01', '01', '01');"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (101, 'ARAUCARIA', 1, '11.444.777/0001-61');"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (102, 'MARIA', 2, '529.982.247-25');"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, FILTROPADRAO) VALUES (103, 1, 'SAUDE;COVID19');"
    "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, CPF, DTINI, DTFIM) "
    "VALUES ('02', '03', '01', '456.789.123-64', '2025-03-01', '2026-03-09');"
    "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, CPF, DTINI, DTFIM) "
    "VALUES ('02', '03', '01', '111.444.777-35', '2026-03-10', NULL);");

// A commitment of the town hall (PKEMP, NEMPG, date, amount, budget line,
// creditor, kind, source, history) classified 3.3.90.30.
QString empenho(int pkemp, int nempg, const char *data, const char *vadem, int ficha, const char *codif = "101",
                const char *tpem = "OR", int fonte = 103, const char *produ = "'MATERIAL'")
{
    return QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, TPEM, CATEGORIA, "
                          "GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, VINGRUPO, VINCODIGO, PRODU) "
                          "VALUES (%1, %2, '%3', %4, %5, %6, '%7', '3', '3', '90', '30', '00', '00', 1, %8, %9);")
        .arg(pkemp)
        .arg(nempg)
        .arg(QLatin1String(data), QLatin1String(vadem))
        .arg(ficha)
        .arg(QLatin1String(codif), QLatin1String(tpem))
        .arg(fonte)
        .arg(QString::fromUtf8(produ));
}

// The commitments around 5 to 20 March and around the turn of the year.
const QString kEmpenhos =
    kPessoas + kOrcamento +
    // The first day: with what was added to it, a history with a quote, a
    // line break and a "|", on the COVID-19 source.
    QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, SATUA, FICHA, CODIF, TPEM, CATEGORIA, "
                   "GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, VINGRUPO, VINCODIGO, PRODU) VALUES (1, 100, "
                   "'2026-03-05', 1000, 500, 10, 101, 'OR', '3', '3', '90', '30', '01', '02', 1, 103, "
                   "'COMPRA D''ÁGUA ' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'MINERAL | 20L');") +
    // A reservation of the new authoriser's days; then the last day, a
    // global commitment of a unit without authoriser, of equipment.
    empenho(2, 107, "2026-03-16", "300", 10, "101", "ES", 103, "'SERVIÇOS'") +
    QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, TPEM, CATEGORIA, GRUPO, "
                   "MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, VINGRUPO, VINCODIGO, PRODU) VALUES (3, 101, "
                   "'2026-03-20', 250.50, 11, 102, 'GL', '4', '4', '90', '71', '00', '00', 1, 1, 'EQUIPAMENTOS');") +
    // Left out: the days before and after, the chamber's line, an
    // extra-budgetary line, an amount of zero, a reversal, no creditor.
    empenho(4, 102, "2026-03-21", "70", 10) + empenho(5, 103, "2026-03-04", "80", 10) +
    empenho(6, 104, "2026-03-10", "90", 30) + empenho(7, 105, "2026-03-12", "95", 12) +
    empenho(8, 106, "2026-03-15", "0", 10) + empenho(9, 100, "2026-03-18", "-300", 10) +
    empenho(10, 108, "2026-03-17", "60", 10, "NULL") +
    // The last day of 2025 and the first of 2026, of another kind.
    empenho(11, 200, "2025-12-31", "40", 10) + empenho(12, 201, "2026-01-01", "45", 10, "102", "OR", 1, "NULL");

// A tender layout of the daily package as a later group declares one: the
// entity's tenders dated in the package's days.
LayoutDescrito licitacoesNoPeriodo()
{
    return {.nome = "NumeroLicitacao",
            .titulo = "NumeroLicitacao",
            .consulta =
                [](TDmGerar &) {
                    return QStringLiteral("SELECT A.NUMLIC, A.DATAE FROM CADLIC A INNER JOIN TABEMPRESA B ON "
                                          "B.EMPRESA = A.EMPRESA WHERE B.CODAUDESP = :IDPESSOA AND") +
                           noPeriodo("A.DATAE") + QStringLiteral("ORDER BY A.DATAE, A.PROCLIC");
                },
            .parametros =
                [](TDmGerar &g) {
                    QVariantMap p = parametrosPeriodo(g);
                    p.insert("IDPESSOA", g.IDPESSOA);
                    return p;
                },
            .campos = {texto("NUMLIC", 7), data("DATAE")}};
}

// Tender notices of the town hall around 5 to 20 March: a price
// registration by lowest price with batches, a works tender by lowest price
// without items and with a public call, one listed for March though noticed
// in February whose process number has letters, one discarded in the days;
// left out: one after the days (listed for April), the chamber's (listed
// for March), one discarded before the days. The discard act's law. The
// works tender and the discarded one were noticed late on the last day.
const QString kEditais = QStringLiteral(
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, DATAE, DTENV, DISCR, DISCR7, REGISTROPRECO, "
    "CHAMADAPUB, OBRA, EXECUCAO_OBRA, PROCESSO, VALOR, ENVIOTCE, COMP, MOTIVO) VALUES "
    "(41, '41', 3, '2026', 1, 'PREGÃO PRESENCIAL', '2026-03-05', '2026-03-20', 'ÁGUA MINERAL', "
    "'Menor Preco por item', 'S', NULL, 'N', 5, '45/2025', 15000.50, NULL, '2', NULL);"
    "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC) VALUES ('41', 1, '1');"
    "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC) VALUES ('41', 2, NULL);"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, DATAE, DTENV, DISCR, DISCR7, REGISTROPRECO, "
    "CHAMADAPUB, OBRA, EXECUCAO_OBRA, PROCESSO, VALOR, ENVIOTCE) VALUES "
    "(42, '42', 1, '2026', 1, 'CONCORRÊNCIA PÚBLICA', '2026-03-20 23:10:00', '2026-04-10', 'PONTE', "
    "'MENOR PRECO GLOBAL', 'N', 'S', 'S', 10, '12', 800000, NULL);"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, DATAE, DTENV, DISCR, DISCR7, EXECUCAO_OBRA, "
    "PROCESSO, ENVIOTCE) VALUES "
    "(43, '43', 2, '2026', 1, 'DISPENSA', '2026-02-27', '2026-03-02', 'LIVROS', 'TECNICA E PRECO', 7, "
    "'PA-7', '03');"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, DATAE, DTENV, DISCR, EXECUCAO_OBRA, PROCESSO, "
    "COMP, MOTIVO) VALUES "
    "(46, '46', 9, '2026', 1, 'CONVITE', '2026-03-20 22:45:00', '2026-03-20', 'RESMAS', 5, '9', '-1', 'DUPLICADO');"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, DATAE, EXECUCAO_OBRA, PROCESSO, ENVIOTCE) "
    "VALUES (44, '44', 4, '2026', 1, 'CONVITE', '2026-03-21', 5, '1', '04');"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, DATAE, EXECUCAO_OBRA, PROCESSO, ENVIOTCE) "
    "VALUES (45, '45', 5, '2026', 2, 'CONVITE', '2026-03-06', 5, '1', '03');"
    "INSERT INTO CADLIC (PROCLIC, NUMLIC, NUMPRO, ANO, EMPRESA, LICIT, DATAE, COMP, MOTIVO) "
    "VALUES (47, '47', 8, '2026', 1, 'CONVITE', '2026-03-04', '-1', 'ANTES');"
    "INSERT INTO PR_LEIATO (CODIGO, TB, ESCOPO_COD, EXCLUIDO_VESPRA, ANOINICIAL) "
    "VALUES (77, 'CAD_LEISDIVERSAS', 57, 'N', '2026');");

const QByteArray kPessoaAM = QByteArray("02|52998224725|JO\xc3O D'\xc1VILA|RUA A, 1|85500000|25506|PR|\r\n"
                                        "03|11444777000161|ARAUC\xc1RIA LTDA|AV. B, 2|80000000|06902|PR|\r\n");
}  // namespace

class TestDiario : public QObject {
    Q_OBJECT
private slots:
    // The registers group for the chamber: the persons register whole, the
    // unsent laws in the daily line (the executive entity's code third; only
    // 304 by its number alone, its year "0000"), the empty file; the laws
    // marked sent once the package is written, and left out of the next.
    void registersGroupWritesItsLinesAndMarksTheLawsSent()
    {
        MundoDiario d(kPessoas + kLeis);
        QCOMPARE(d.gera("10/03/2026", "10/03/2026", 1), FimDiario::Concluida);
        QCOMPARE(d.textos(), QStringList{kSucesso});
        QCOMPARE(d.conteudo("PessoaAM.txt"), kPessoaAM);
        QCOMPARE(d.conteudo("LeiAto.txt"), QByteArray("7654321|10|1234567|1|3|1234|2025|2025-12-10||2026|\r\n"
                                                      "7654321|11|1234567|105|62|15|2026|2026-01-05||2026|\r\n"
                                                      "7654321|15|1234567|304|9||0000||88|2026|\r\n"));
        QCOMPARE(d.conteudo("InexistenciaDocumentoPessoa.txt"), QByteArray());
        QCOMPARE(d.lista(), (QStringList{"Tabelas Cadastrais=1", "Módulo Planejamento=1", "Módulo Contábil=1",
                                         "Módulo Licitação=1"}));
        QCOMPARE(d.titulos.first(), QStringLiteral("|Aguarde: Gerando arquivo PessoaAM.txt"));
        QCOMPARE(d.enviadas(), QStringLiteral("10,11,12,15"));
        QVERIFY(QFile::exists(nativePath(CaminhoDB("D") + "ERROLOG_CAD.XML")));

        d.dialogs.shown.clear();
        QCOMPARE(d.gera("11/03/2026", "11/03/2026", 1), FimDiario::Concluida);
        QCOMPARE(d.conteudo("LeiAto.txt"), QByteArray());
        QCOMPARE(d.conteudo("PessoaAM.txt"), kPessoaAM);
    }

    // A second package into the folder of an earlier one asks before its
    // files give way: "No" leaves the earlier files as they were and runs
    // nothing; "Yes" writes the new package.
    void aSecondPackageIntoTheSameFolderAsksFirst()
    {
        MundoDiario d(kPessoas + kLeis);
        QCOMPARE(d.gera("10/03/2026", "10/03/2026", 1), FimDiario::Concluida);
        const QByteArray leis = d.conteudo("LeiAto.txt");
        QVERIFY(!leis.isEmpty());

        d.dialogs.shown.clear();
        d.dialogs.answers.enqueue(ui::mrNo);
        QCOMPARE(d.gera("11/03/2026", "11/03/2026", 1), FimDiario::Recusada);
        QCOMPARE(d.dialogs.shown.size(), 1);
        QVERIFY2(d.dialogs.shown[0].text.startsWith("Substituir os Arquivos Existentes do pacote anterior em " +
                                                    displayPath(d.saida) + "?\r"),
                 qPrintable(d.dialogs.shown[0].text));
        QVERIFY(d.dialogs.shown[0].text.contains("LeiAto.txt"));
        QCOMPARE(d.conteudo("LeiAto.txt"), leis);
        QCOMPARE(d.enviadas(), QStringLiteral("10,11,12,15"));

        d.dialogs.shown.clear();
        d.dialogs.answers.enqueue(ui::mrYes);
        QCOMPARE(d.gera("11/03/2026", "11/03/2026", 1), FimDiario::Concluida);
        QCOMPARE(d.conteudo("LeiAto.txt"), QByteArray());
    }

    // A package that is not complete and clean marks no law sent and says
    // so when laws were waiting to be marked: a finding, a stop asked for
    // while a file is written, a file the disk refuses. With nothing
    // waiting, nothing is said of marking.
    void aPackageWithFindingsAStopOrAnErrorMarksNothing_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("leis");
        QTest::addColumn<int>("fim");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("lista");
        const QString naoMarcados = '\r' + kRegistrosNaoMarcados;
        const QString achado = QStringLiteral("Aviso: Arquivo gerado com erro! \rVerifique o relatório de Log de erros.");
        const QString parada = QStringLiteral("Aviso: Geração dos arquivos cancelada.");
        const QStringList listaAchado{"Tabelas Cadastrais=2", "Módulo Planejamento=1", "Módulo Contábil=1",
                                      "Módulo Licitação=1"};
        QTest::newRow("a finding") << "achado" << true << int(FimDiario::ComErros) << achado + naoMarcados
                                   << listaAchado;
        QTest::newRow("a finding, no law waiting")
            << "achado" << false << int(FimDiario::ComErros) << achado << listaAchado;
        QTest::newRow("a stop") << "parada" << true << int(FimDiario::Cancelada) << parada + naoMarcados
                                << QStringList();
        QTest::newRow("a stop, no law waiting")
            << "parada" << false << int(FimDiario::Cancelada) << parada << QStringList();
        QTest::newRow("a file the disk refuses") << "disco" << true << -1 << QString() << QStringList();
        QTest::newRow("a file the disk refuses, no law waiting") << "disco" << false << -1 << QString() << QStringList();
    }
    void aPackageWithFindingsAStopOrAnErrorMarksNothing()
    {
        QFETCH(QString, caso);
        QFETCH(bool, leis);
        QFETCH(int, fim);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, lista);
        MundoDiario d(kPessoas + (leis ? kLeis : QString()) + (caso == "achado" ? kCpfErrado : QString()));
        if (caso == "parada") {
            // The stop comes while the last file of the group is written.
            d.e->_Aguarde = [&d](const QString &c, const QString &, const QString &titulo, int) {
                if (c == QLatin1String("CRIAR") && titulo.endsWith("InexistenciaDocumentoPessoa.txt"))
                    d.e->Gerador().PararProgresso = true;
            };
        }
        if (caso == "disco")  // a folder stands where the group's last file goes
            QVERIFY(QDir().mkpath(d.saida + "InexistenciaDocumentoPessoa.txt/x"));
        if (fim < 0) {
            QVERIFY_THROWS_EXCEPTION(EInOutError, d.gera("10/03/2026", "10/03/2026"));
            QCOMPARE(d.e->NaoMarcados, leis);
        } else {
            QCOMPARE(int(d.gera("10/03/2026", "10/03/2026")), fim);
            QCOMPARE(d.textos(), QStringList{mensagem});
            QCOMPARE(d.e->NaoMarcados, leis);
        }
        if (leis) {
            QVERIFY(d.conteudo("LeiAto.txt").startsWith("1234567|10|"));
            QCOMPARE(d.enviadas(), QStringLiteral("12"));
        }
        QCOMPARE(d.lista(), lista);
    }

    // What is refused before anything runs, with its message: no file, no
    // group, no log.
    void badChoicesAreRefusedBeforeAnythingRuns_data()
    {
        QTest::addColumn<int>("entidade");
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<bool>("reenvio");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no entity") << -1 << "01/03/2026" << "02/03/2026" << false << "Selecione uma Entidade.";
        QTest::newRow("no start") << 0 << "00/00/0000" << "02/03/2026" << false << "Digite a Data Inicial.";
        QTest::newRow("no end") << 0 << "01/03/2026" << "  /  /" << false << "Digite a Data Final.";
        QTest::newRow("a start that is not a date")
            << 0 << "31/02/2026" << "02/03/2026" << false << "A Data Inicial \"31/02/2026\" não é uma data válida.";
        QTest::newRow("an end that is not a date")
            << 0 << "01/03/2026" << "2/3" << false << "A Data Final \"2/3\" não é uma data válida.";
        QTest::newRow("the start after the end")
            << 0 << "03/03/2026" << "02/03/2026" << false << "A Data Inicial não pode ser posterior à Data Final.";
        QTest::newRow("re-sending without tenders of the month")
            << 0 << "10/01/2026" << "10/01/2026" << true
            << "Não existe licitação configurada para o Tipo de Pacote \"REENVIO DE LICITAÇÃO\" neste mês.";
    }
    void badChoicesAreRefusedBeforeAnythingRuns()
    {
        QFETCH(int, entidade);
        QFETCH(QString, ini);
        QFETCH(QString, fim);
        QFETCH(bool, reenvio);
        QFETCH(QString, mensagem);
        MundoDiario d(kPessoas + kLeis + kLicitacoes);
        d.e->REENVIO = reenvio;
        d.e->CdsLista.AppendRecord({1, "DE ANTES"});
        QCOMPARE(int(d.e->_Gerar(entidade, "001 - PREFEITURA", d.saida, ini, fim)), int(FimDiario::Recusada));
        QCOMPARE(d.textos(), QStringList{"Aviso: " + mensagem});
        QCOMPARE(QDir(d.saida).entryList(QDir::Files), QStringList());
        QCOMPARE(d.lista(), QStringList());
        QVERIFY(!QFile::exists(nativePath(CaminhoDB("D") + "ERROLOG_CAD.XML")));
        QCOMPARE(d.enviadas(), QStringLiteral("12"));
    }

    // A later group's layout is a declaration: the tenders dated in the
    // package's days, both ends included, across a month and across the
    // year; the tender list is the start month's, whatever the end.
    void aGroupLayoutFiltersThePackageDaysAndTheTenderListIsTheStartMonths_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QByteArray>("linhas");
        QTest::addColumn<QString>("lista");
        QTest::newRow("across a month") << "28/02/2026" << "02/03/2026"
                                        << QByteArray("17|2026-02-28|\r\n18|2026-03-02|\r\n") << " '17' , '19' ";
        QTest::newRow("across the year") << "31/12/2025" << "01/01/2026"
                                         << QByteArray("20|2025-12-31|\r\n21|2026-01-01|\r\n") << " '20' ";
        QTest::newRow("one day") << "01/01/2026" << "01/01/2026" << QByteArray("21|2026-01-01|\r\n") << "0";
    }
    void aGroupLayoutFiltersThePackageDaysAndTheTenderListIsTheStartMonths()
    {
        QFETCH(QString, ini);
        QFETCH(QString, fim);
        QFETCH(QByteArray, linhas);
        QFETCH(QString, lista);
        MundoDiario d(kLicitacoes);
        registraLayoutsDiario("GERA_LICITACAO", {licitacoesNoPeriodo()});
        const auto desfaz = qScopeGuard([] { registraLayoutsDiario("GERA_LICITACAO", {}); });
        d.marca("CkTabCad", false);
        for (const char *c : {"CkPessoaAM", "CkLeiAto", "CkInexDocPessoa"})
            d.marca(c, false);
        QCOMPARE(d.gera(ini, fim), FimDiario::Concluida);
        QCOMPARE(d.conteudo("NumeroLicitacao.txt"), linhas);
        QCOMPARE(d.e->Gerador().LICITACAO_SEL, lista);
        // A group with no layout selected is not generated, and its log is
        // written afresh all the same.
        QCOMPARE(d.lista(), (QStringList{"Tabelas Cadastrais=3", "Módulo Planejamento=1", "Módulo Contábil=1",
                                         "Módulo Licitação=1"}));
        QVERIFY(QFile::exists(nativePath(CaminhoDB("D") + "ERROLOG_CAD.XML")));
        QVERIFY(!QFile::exists(d.saida + "PessoaAM.txt"));
    }

    // A tender re-sending package with tenders of the start month runs the
    // tender group alone and rewrites only its log.
    void aTenderResendingPackageRunsTheTenderGroupAlone()
    {
        MundoDiario d(kPessoas + kLeis + kLicitacoes);
        registraLayoutsDiario("GERA_LICITACAO", {licitacoesNoPeriodo()});
        const auto desfaz = qScopeGuard([] { registraLayoutsDiario("GERA_LICITACAO", {}); });
        d.e->REENVIO = true;
        QCOMPARE(d.gera("28/02/2026", "28/02/2026"), FimDiario::Concluida);
        QCOMPARE(d.lista(), QStringList{"Módulo Licitação=1"});
        QCOMPARE(d.conteudo("NumeroLicitacao.txt"), QByteArray("17|2026-02-28|\r\n"));
        QVERIFY(!QFile::exists(d.saida + "LeiAto.txt"));
        QVERIFY(!QFile::exists(nativePath(CaminhoDB("D") + "ERROLOG_CAD.XML")));
        QVERIFY(QFile::exists(nativePath(CaminhoDB("D") + "ERROLOG_LIC.XML")));
        QCOMPARE(d.enviadas(), QStringLiteral("12"));
    }

    // The accounting group: the commitments of the package's days in the
    // working year, by number and in detail (the kinds without those of the
    // COVID-19 sources; the authoriser of each day, none for a unit without
    // one, though the row before had one).
    void accountingGroupWritesTheCommitmentsOfThePackageDays_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QByteArray>("empenhos");
        QTest::addColumn<QByteArray>("detalhes");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("5 to 20 March")
            << "05/03/2026" << "20/03/2026"
            << QByteArray("1234567|000000100|2026|1234567|0000000001000.00|\r\n"
                          "1234567|000000101|2026|1234567|0000000000250.50|\r\n"
                          "1234567|000000107|2026|1234567|0000000000300.00|\r\n")
            << QByteArray("1234567|000000100|2026|1234567|2026-03-05|3|11444777000161|103|1|3|3|90|30|01|02|2026|03|"
                          "2026|001|10|301|0010|2010|2|45678912364|COMPRA D'\xc1GUA MINERAL   20L|1|N|N|"
                          "0000000001500.00|N|N|3|2026|\r\n"
                          "1234567|000000107|2026|1234567|2026-03-16|3|11444777000161|103|1|3|3|90|30|00|00|2026|03|"
                          "2026|001|10|301|0010|2010|2|11144477735|SERVI\xc7OS|3|N|N|0000000000300.00|N|N|3|2026|\r\n"
                          "1234567|000000101|2026|1234567|2026-03-20|2|52998224725|1|1|4|4|90|71|00|00|2026|09|"
                          "2026|001|04|122|0001|2001|2||EQUIPAMENTOS|2|N|S|0000000000250.50|N|N|3|2026|\r\n")
            << QStringList{
                   "DetalheEmpenho|3|NÃO EXISTE AUTORIZADOR PARA O PODER, ÓRGÃO E UNIDADE INFORMADOS \rNA FICHA DO "
                   "EMPENHOINFORME O AUTORIZADOR PARA O PODER: 02, ÓRGÃO: 09 e UNIDADE: 01\r DENTRO DO CADASTRO DE "
                   "AUTORIZADOR DE DESPESA POR UNIDADE|MÓDULO CONTAS - FICHA DO EMPENHO\r (EMPENHO Nº 101 E FICHA Nº "
                   "11)"};
        QTest::newRow("across the year: only the working year's")
            << "31/12/2025" << "01/01/2026" << QByteArray("1234567|000000201|2026|1234567|0000000000045.00|\r\n")
            << QByteArray("1234567|000000201|2026|1234567|2026-01-01|2|52998224725|1|1|3|3|90|30|00|00|2026|03|"
                          "2026|001|10|301|0010|2010|2|45678912364||1|N|N|0000000000045.00|N|N|1|2026|\r\n")
            << QStringList();
    }
    void accountingGroupWritesTheCommitmentsOfThePackageDays()
    {
        QFETCH(QString, ini);
        QFETCH(QString, fim);
        QFETCH(QByteArray, empenhos);
        QFETCH(QByteArray, detalhes);
        QFETCH(QStringList, log);
        MundoDiario d(kEmpenhos);
        d.soGrupo("GERA_CONTABIL");
        QCOMPARE(d.gera(ini, fim), log.isEmpty() ? FimDiario::Concluida : FimDiario::ComErros);
        QCOMPARE(d.textos(), QStringList{log.isEmpty() ? kSucesso : comErro()});
        QCOMPARE(d.conteudo("Empenho.txt"), empenhos);
        QCOMPARE(d.conteudo("DetalheEmpenho.txt"), detalhes);
        QCOMPARE(d.log("ERROLOG_CON.XML"), log);
        QCOMPARE(d.lista().value(2), QStringLiteral("Módulo Contábil=%1").arg(log.isEmpty() ? 1 : 2));
        QCOMPARE(d.titulos.value(0), QStringLiteral("|Aguarde: Gerando arquivo Empenho.txt"));
    }

    // The tender group: the numbers and notices of the tenders noticed in
    // the package's days or listed for the start month (the listed ones
    // alone when re-sending), the discarded ones of the days in both
    // packages; a process number with letters is written as typed and found
    // not given.
    void tenderGroupWritesTheTendersOfTheDaysOrTheList_data()
    {
        QTest::addColumn<bool>("reenvio");
        QTest::addColumn<QByteArray>("numeros");
        QTest::addColumn<QByteArray>("editais");
        QTest::addColumn<int>("linha");
        const QByteArray t41 = "1234567|3|2026|6|2026-03-05|2026-03-20|1|1|5|\xc1GUA MINERAL|N||2|45|2025|"
                               "0000000015000.50|\r\n";
        const QByteArray t42 = "1234567|1|2026|3|2026-03-20|2026-04-10|2|5|10|PONTE|N||3|12|2026|"
                               "0000000800000.00|\r\n";
        const QByteArray t43 = "1234567|2|2026|7|2026-02-27|2026-03-02|6|1|7|LIVROS|N||1|PA-7|2026|"
                               "0000000000000.00|\r\n";
        const QByteArray t46 = "1234567|9|2026|1|2026-03-20|2026-03-20|8|1|5|RESMAS|N||1|9|2026|"
                               "0000000000000.00|\r\n";
        QTest::newRow("normal package")
            << false
            << QByteArray("1234567|9|2026|1|1|\r\n1234567|1|2026|3|1|\r\n1234567|3|2026|6|1|\r\n"
                          "1234567|2|2026|7|1|\r\n")
            << t46 + t42 + t41 + t43 << 4;
        QTest::newRow("tender re-sending package")
            << true << QByteArray("1234567|2|2026|7|1|\r\n") << t43 << 1;
    }
    void tenderGroupWritesTheTendersOfTheDaysOrTheList()
    {
        QFETCH(bool, reenvio);
        QFETCH(QByteArray, numeros);
        QFETCH(QByteArray, editais);
        QFETCH(int, linha);
        MundoDiario d(kEditais);
        d.soGrupo("GERA_LICITACAO");
        d.e->REENVIO = reenvio;
        QCOMPARE(d.gera("05/03/2026", "20/03/2026"), FimDiario::ComErros);
        QCOMPARE(d.textos(), QStringList{comErro()});
        QCOMPARE(d.e->Gerador().LICITACAO_SEL, QStringLiteral(" '43' "));
        QCOMPARE(d.conteudo("NumeroLicitacao.txt"), numeros);
        QCOMPARE(d.conteudo("Licitacao.txt"), editais);
        QCOMPARE(d.conteudo("DescarteLicitacao.txt"), QByteArray("1234567|9|2026|1|77|DUPLICADO|\r\n"));
        QCOMPARE(d.log("ERROLOG_LIC.XML"),
                 QStringList{QStringLiteral("Licitacao|%1|Número do Processo Administrativo não informado|MÓDULO "
                                            "COMPRAS - CADASTRO DE LICITAÇÃO \r (LICITAÇÃO Nº 43 MODALIDADE DISPENSA)")
                                 .arg(linha)});
        QCOMPARE(d.lista().last(), QStringLiteral("Módulo Licitação=2"));
    }

    void aLayoutNoGroupListsIsRefused()
    {
        LayoutDescrito l = licitacoesNoPeriodo();
        l.nome = "Outro";
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, registraLayoutsDiario("GERA_LICITACAO", {l}));
    }
};
ORV_TEST(TestDiario)

namespace {
// The dialog on the demo municipality, opened from the main window's
// button, as the program registers it.
struct Dialogo : orvtest::MundoPrograma {
    std::unique_ptr<TFrmPrincipalOrvandel> principal;
    std::unique_ptr<TFrmEmpenhosWeb> frm;
    QString saida;

    explicit Dialogo(const QString &fixture)
        : MundoPrograma("2026", orvtest::demoCompleto() + fixture)
    {
        layouts::registraModulos();
        tce->MEXER = QStringLiteral("2026");
        saida = pasta.dir.path() + "/diario/";
        QDir().mkpath(saida);
        principal = std::make_unique<TFrmPrincipalOrvandel>();
        FrmPrincipalOrvandel = principal.get();
        abre();
    }
    ~Dialogo()
    {
        frm.reset();
        FrmPrincipalOrvandel = nullptr;
        principal.reset();
    }
    void abre()
    {
        frm = std::make_unique<TFrmEmpenhosWeb>();
        frm->FormShow();
    }
    QByteArray conteudo(const QString &arquivo) const
    {
        QFile f(saida + arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString configurada()
    {
        return TIniFile(arquivoIni(CaminhoDB("D"), "REZADIDIDAZOD.INI")).ReadString("ORVANDEL", "CAMINHOARQ", "<none>");
    }
    int enviadas()
    {
        return dm->Conexao.selectValue("SELECT COUNT(*) FROM PR_LEIATO WHERE ENVIADO_TCE = 'S'").toInt();
    }
};
}  // namespace

class TestDiarioDialogo : public QObject {
    Q_OBJECT
private slots:
    // The demo town hall's package of the first quarter through the dialog:
    // every file of every group written with nothing found, the laws marked
    // sent, the folder kept for the next opening.
    void theDemoPackageIsWrittenWithNothingFound()
    {
        Dialogo s({});
        QCOMPARE(s.textos(), QStringList());
        QCOMPARE(s.frm->cbent->currentText().left(3), QStringLiteral("001"));
        QCOMPARE(s.frm->INI->DateValue(), QDate::currentDate());
        QCOMPARE(s.frm->Caixas.size(), 26);
        s.frm->EdPasta->setText(s.saida);
        s.frm->INI->setDateText("01/01/2026");
        s.frm->FIM->setDateText("31/03/2026");
        const int antes = s.enviadas();
        s.frm->BtnOk->click();
        QCOMPARE(s.textos(), QStringList{kSucesso});
        TClientDataSet &lista = s.frm->_DMEmpenhosWeb->CdsLista;
        QCOMPARE(lista.RecordCount(), 4);
        lista.First();
        for (const GrupoDiario &g : gruposDiario()) {
            // A group none of whose layouts is built yet is not generated.
            QCOMPARE(lista.FieldByName("DESCRICAO")->AsString(), g.modulo.texto);
            QCOMPARE(lista.FieldByName("STATUS")->AsInteger(), g.modulo.layouts.empty() ? 3 : 1);
            lista.Next();
        }
        for (const char *arquivo : {"PessoaAM.txt", "LeiAto.txt", "PrevisaoInicialDespesa.txt", "Empenho.txt",
                                    "DetalheEmpenho.txt", "NumeroLicitacao.txt", "Licitacao.txt",
                                    "DescarteLicitacao.txt"})
            QVERIFY2(s.conteudo(arquivo).size() > 0, arquivo);
        QCOMPARE(s.conteudo("InexistenciaDocumentoPessoa.txt"), QByteArray());
        QVERIFY(s.enviadas() > antes);
        QVERIFY(s.frm->BtnOk->isEnabled());
        QVERIFY(s.frm->PnSelecao->isEnabled());

        s.frm->done(QDialog::Accepted);
        QCOMPARE(s.configurada(), s.saida);
        s.abre();
        QCOMPARE(s.frm->EdPasta->text(), s.saida);
    }

    // Dates the user typed wrong are refused through the controls; nothing
    // is written.
    void badDatesInTheEditsAreRefused_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("not a date") << "31/02/2026" << "01/03/2026"
                                    << "A Data Inicial \"31/02/2026\" não é uma data válida.";
        QTest::newRow("the start after the end")
            << "05/03/2026" << "01/03/2026" << "A Data Inicial não pode ser posterior à Data Final.";
        QTest::newRow("no end") << "05/03/2026" << "" << "Digite a Data Final.";
    }
    void badDatesInTheEditsAreRefused()
    {
        QFETCH(QString, ini);
        QFETCH(QString, fim);
        QFETCH(QString, mensagem);
        Dialogo s({});
        s.frm->EdPasta->setText(s.saida);
        s.frm->INI->setText(ini);
        s.frm->FIM->setText(fim);
        s.frm->BtnOk->click();
        QCOMPARE(s.textos(), QStringList{"Aviso: " + mensagem});
        QCOMPARE(QDir(s.saida).entryList(QDir::Files), QStringList());
        QVERIFY(s.frm->BtnOk->isEnabled());
    }

    // An empty folder box is refused with a message: the files would land
    // in whatever folder the program was started from. The folder picker
    // gives the folder with this system's separator at its end.
    void emptyFolderIsRefusedAndThePickerEndsWithTheSystemsSeparator_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    void emptyFolderIsRefusedAndThePickerEndsWithTheSystemsSeparator()
    {
        QFETCH(QString, pasta);
        Dialogo s({});
        const QString inicio = QDir::currentPath();
        const QStringList antes = QDir(inicio).entryList(QDir::Files);
        s.frm->EdPasta->setText(pasta);
        s.frm->INI->setDateText("01/01/2026");
        s.frm->FIM->setDateText("31/01/2026");
        s.frm->BtnOk->click();
        QCOMPARE(s.textos(), QStringList{"Aviso: Informe a pasta onde os arquivos serão salvos."});
        QCOMPARE(QDir(inicio).entryList(QDir::Files), antes);
        QCOMPARE(s.frm->_DMEmpenhosWeb->CdsLista.RecordCount(), 0);

        s.dialogs.folders.enqueue(QDir::toNativeSeparators(s.saida.chopped(1)));
        s.frm->RzBitBtn1->click();
        QCOMPARE(s.frm->EdPasta->text(), QDir::toNativeSeparators(s.saida));
    }

    // While the package is written the controls are off and a second press
    // starts nothing; Cancel stops the run, which marks nothing.
    void cancelStopsTheRunWhoseControlsAreOff()
    {
        Dialogo s({});
        s.frm->EdPasta->setText(s.saida);
        TDmEmpenhosWeb &e = *s.frm->_DMEmpenhosWeb;
        bool desligados = false;
        int criados = 0;
        e._Aguarde = [&](const QString &c, const QString &, const QString &titulo, int) {
            if (c != QLatin1String("CRIAR") || !titulo.endsWith("LeiAto.txt"))
                return;
            ++criados;
            desligados = !s.frm->BtnOk->isEnabled() && !s.frm->PnSelecao->isEnabled() &&
                         !s.frm->TsArquivos->isEnabled() && s.frm->BtnCancel->isEnabled();
            s.frm->BtnOkClick();  // a nested run would write the laws' file again
            s.frm->BtnCancel->click();
        };
        const int antes = s.enviadas();
        s.frm->BtnOk->click();
        QVERIFY(desligados);
        QCOMPARE(criados, 1);
        // Stopped before any row waited to be marked: nothing said of marking.
        QCOMPARE(s.textos(), QStringList{"Aviso: Geração dos arquivos cancelada."});
        QCOMPARE(s.enviadas(), antes);
        QCOMPARE(e.CdsLista.RecordCount(), 0);
        QVERIFY(s.frm->BtnOk->isEnabled());
    }

    // An entity without its court code stops the entity list; the folder
    // kept was read before it and stays kept when the dialog closes.
    void theKeptFolderSurvivesAnEntityListThatStopsEarly()
    {
        Dialogo s("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (0, 'SEM CODIGO', '3');");
        s.frm->done(QDialog::Rejected);
        s.frm.reset();
        QVERIFY(TIniFile(arquivoIni(CaminhoDB("D"), "REZADIDIDAZOD.INI")).WriteString("ORVANDEL", "CAMINHOARQ", s.saida));
        s.dialogs.shown.clear();
        s.abre();
        QCOMPARE(s.textos().size(), 1);
        QVERIFY(s.textos().first().contains("SEM CODIGO"));
        QCOMPARE(s.frm->EdPasta->text(), s.saida);
        s.frm->EdPasta->clear();
        s.frm->done(QDialog::Rejected);
        QCOMPARE(s.configurada(), s.saida);
    }
};
ORV_TEST(TestDiarioDialogo)

#include "tst_diario.moc"
