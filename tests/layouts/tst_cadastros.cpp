/*
 * Tests the register module's export layouts against small database fixtures. Each fixture is a
 * string of SQL inserts loaded into a MundoExportacao world. A test selects and generates a
 * layout, then compares the written bytes, the file's STATUS row, the sent flags left on the
 * tables and the findings logged by the check functions. Table-driven rows feed one generic
 * runner, while the check tests call the _MSG functions directly on a one-row dataset built by
 * umaLinha. Sent flags are set at conclui(), not at gera(), so several tests generate, inspect and
 * only then conclude.
 */
#include "common/TestRegistry.h"
#include "core/Funcoes.h"
#include "fixtures/LogTeste.h"
#include "fixtures/MundoExportacao.h"
#include "layouts/LayoutsCadastros.h"
#include "validation/MsgCadastros.h"

#include <QDate>
#include <QTest>

namespace {
// Persons: two CPFs (one with wrong check digits), a CNPJ, and a type the
// court does not take in this file.
const QString kPessoas = QStringLiteral(
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) "
    "VALUES (2, '529.982.247-25', 'JOÃO D''ÁVILA', 'RUA A, 1', 4125506, 'PR', '85500-000');"
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) "
    "VALUES (3, '11.444.777/0001-61', 'ARAUCÁRIA LTDA', 'AV. B, 2', 4106902, 'PR', '80000-000');"
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) "
    "VALUES (2, '111.444.777-00', 'CPF ERRADO', 'RUA C', 4106902, 'PR', '80000.000');"
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP) "
    "VALUES (1, '99999999999', 'TIPO UM', 'RUA D', 4106902, 'PR', '80000-000');");

// Laws: a law (type 1), an act sent by its number alone (105 and 304), one
// sent before, one excluded by the court, one without a date and with a
// number longer than the field.
const QString kLeis = QStringLiteral(
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_LEIATO, TIPO_COD, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL) "
    "VALUES (10, '1234', 1, 3, '2025-12-10 10:30:00', '2025', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_LEIATO, TIPO_COD, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, EXCLUIDO_VESPRA, "
    "ENVIADO_TCE) VALUES (11, '15', 105, 62, '2026-01-05', '2026', '2026', 'N', 'N');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_LEIATO, TIPO_COD, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, ENVIADO_TCE) "
    "VALUES (12, '16', 1, 3, '2026-01-05', '2026', '2026', 'S');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_LEIATO, TIPO_COD, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, EXCLUIDO_VESPRA) "
    "VALUES (13, '17', 1, 3, '2026-01-05', '2026', '2026', 'S');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_LEIATO, TIPO_COD, ESCOPO_COD, ANOLEI, ANOINICIAL) "
    "VALUES (14, '2026/0001', 1, 3, '2026', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_LEIATO, TIPO_COD, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL) "
    "VALUES (15, '88', 304, 9, '2026-02-01', '2026', '2026');");

// Inspectors: the first and third share a CPF written with and without punctuation, the second has
// no CREA. The DocumentoPessoaAM row expects one line per digits-only CPF, so these collapse into
// one.
const QString kFiscais = QStringLiteral(
    "INSERT INTO CADFISCAL (CODIGO, NOME, CPF, CREA) VALUES (1, 'ANA', '529.982.247-25', 'PR-12345/D');"
    "INSERT INTO CADFISCAL (CODIGO, NOME, CPF, CREA) VALUES (2, 'BETO', '111.444.777-35', NULL);"
    "INSERT INTO CADFISCAL (CODIGO, NOME, CPF, CREA) VALUES (3, 'ANA DE NOVO', '52998224725', 'PR12345D');");

// Publications in March of the working year, March of the year before and April.
const QString kPublicacoes = QStringLiteral(
    "INSERT INTO PR_PUBLICACAO_ORGAO_OFICIAL (COD_LEIATO, DT_PUBL, COD_ORGAO) VALUES (501, '2026-03-15', 7);"
    "INSERT INTO PR_PUBLICACAO_ORGAO_OFICIAL (COD_LEIATO, DT_PUBL, COD_ORGAO) VALUES (502, '2025-03-15', 7);"
    "INSERT INTO PR_PUBLICACAO_ORGAO_OFICIAL (COD_LEIATO, DT_PUBL, COD_ORGAO) VALUES (503, '2026-04-01', 7);");

// Authorisers: appointed in January, appointed in March (whose act has no
// court code of the working year), appointed a year before and ended in
// March, and one without a start date.
const QString kSecretarios = QStringLiteral(
    "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, CPF, NOME, SEQ, PORT, DTINI, DTFIM) "
    "VALUES ('02', '02', '01', '529.982.247-25', 'ANA', 1, 40, '2026-01-02', NULL);"
    "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, CPF, NOME, SEQ, PORT, DTINI, DTFIM) "
    "VALUES ('02', '03', '01', '111.444.777-35', 'BETO', 2, 41, '2026-03-10', NULL);"
    "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, CPF, NOME, SEQ, PORT, DTINI, DTFIM) "
    "VALUES ('02', '04', '01', '123.456.789-09', 'CID', 3, 42, '2025-03-01', '2026-03-20');"
    "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, CPF, NOME, SEQ, PORT, DTINI, DTFIM) "
    "VALUES ('02', '05', '01', '000.000.001-91', 'DORA', 4, NULL, NULL, NULL);"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) "
    "VALUES (900, 40, 'TABAUTORIZADOR', 'N', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) "
    "VALUES (901, 41, 'TABAUTORIZADOR', 'N', '2025');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) "
    "VALUES (902, 42, 'TABAUTORIZADOR', 'N', '2026');");

// Creditors: a company, a person, one without a document.
const QString kCredores = QStringLiteral(
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (10, 'DIÁRIO LTDA', 1, '11.444.777/0001-61');"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (20, 'JORNALISTA', 2, '529.982.247-25');"
    "INSERT INTO DESFOR (CODIF, NOME) VALUES (30, 'SEM DOCUMENTO');");

// Organs: with a tender of each entity, without a tender (type 4), ended,
// another entity's. Two laws of the organs: the first by its key counts.
const QString kOrgaos = kCredores + QStringLiteral(
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '4125');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '4126');"
    "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, EMPRESA, ANO, LICIT, ENVIOTCE) "
    "VALUES (1, 17, '17', 1, '2026', 'PREGÃO PRESENCIAL', '03');"
    "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, EMPRESA, ANO, LICIT, ENVIOTCE) "
    "VALUES (2, 23, '23', 2, '2026', 'CONVITE', '03');"
    "INSERT INTO PR_LEIATO (CODIGO, TB, ESCOPO_COD) VALUES (700, 'PR_ORGAOOFICIAL', 17);"
    "INSERT INTO PR_LEIATO (CODIGO, TB, ESCOPO_COD) VALUES (650, 'PR_ORGAOOFICIAL', 17);"
    "INSERT INTO PR_LEIATO (CODIGO, TB, ESCOPO_COD) VALUES (600, 'OUTRA', 17);"
    "INSERT INTO PR_ORGAOOFICIAL (CODIGO, IDPESSOA, DTINI, NUMLIC, CODIF, TIPOORGAO, OBS) "
    "VALUES (1, '1234567', '2026-01-05', '17', 10, 1, 'DIÁRIO DO MUNICÍPIO');"
    "INSERT INTO PR_ORGAOOFICIAL (CODIGO, IDPESSOA, DTINI, NUMLIC, CODIF, TIPOORGAO, OBS) "
    "VALUES (2, '1234567', '2026-02-01', '23', 20, 2, NULL);"
    "INSERT INTO PR_ORGAOOFICIAL (CODIGO, IDPESSOA, DTINI, NUMLIC, CODIF, TIPOORGAO, OBS) "
    "VALUES (3, '1234567', '2026-02-10', NULL, 30, 4, 'MURAL');"
    "INSERT INTO PR_ORGAOOFICIAL (CODIGO, IDPESSOA, DTINI, CODIF, TIPOORGAO, DTBAIXA) "
    "VALUES (4, '1234567', '2025-01-01', 10, 1, '2025-12-31');"
    "INSERT INTO PR_ORGAOOFICIAL (CODIGO, IDPESSOA, DTINI, CODIF, TIPOORGAO) VALUES (5, '7654321', '2026-01-01', 10, 1);");

// Responsibles: starting in March with a CPF, without one, with a creditor
// that does not exist; one started before and ended in March; another
// entity's.
const QString kResponsaveis = kCredores + QStringLiteral(
    "INSERT INTO PR_RESPONSAVELMODULO (CODIGO, IDPESSOA, CODIF, DATAINI, TIPORESP) "
    "VALUES (1, '1234567', 20, '2026-03-02', 1);"
    "INSERT INTO PR_RESPONSAVELMODULO (CODIGO, IDPESSOA, CODIF, DATAINI, TIPORESP, MOTIVO, DTBAIXA) "
    "VALUES (2, '1234567', 30, '2026-03-15', 2, 'FIM DO MANDATO', '2026-03-31');"
    "INSERT INTO PR_RESPONSAVELMODULO (CODIGO, IDPESSOA, CODIF, DATAINI, TIPORESP, MOTIVO, DTBAIXA) "
    "VALUES (3, '1234567', 10, '2026-02-01', 1, 'EXONERAÇÃO', '2026-03-10');"
    "INSERT INTO PR_RESPONSAVELMODULO (CODIGO, IDPESSOA, CODIF, DATAINI, TIPORESP) "
    "VALUES (5, '1234567', 99, '2026-03-20', 3);"
    "INSERT INTO PR_RESPONSAVELMODULO (CODIGO, IDPESSOA, CODIF, DATAINI, TIPORESP, DTBAIXA) "
    "VALUES (6, '7654321', 20, '2026-03-02', 1, '2026-03-03');");

// Screen text closing every PessoaAM finding; its trailing carriage return is kept inside the
// expected messages.
const QString kTelaPessoa = QStringLiteral("MÓDULO Orvandel - CADASTRO PESSOAAM\r");

using orvtest::linhasDoLog;
using orvtest::umaLinha;

// Counts the records in DM_TCE's error log dataset; the demo test uses it to show that no finding
// was logged.
int logCount()
{
    return DM_TCE->CdsLogErros.RecordCount();
}

}  // namespace

// QtTest class: each private slot is a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestCadastros : public QObject {
    Q_OBJECT
private slots:
    // Every layout of the module on its own fixture: the lines written by
    // hand from the field table, the file's status and the check's findings.
    void eachLayoutWritesItsExactLinesStatusAndFindings_data()
    {
        // The row values, in order, are the layout name, the fixture SQL, the working month, the
        // exact expected bytes, the expected STATUS and the findings. Rows with findings expect
        // status 0, an empty file 2 and the others 1.
        orvtest::colunasDoCaso();
        orvtest::colunasDoArquivo();

        // Month 7 still writes the whole register, and the type 1 person is left out. Lines come
        // sorted by type, then document. Punctuation is stripped, so '80000.000' becomes 80000000,
        // and IBGE 4106902 is cut to 06902. The wrong CPF is still written, and its finding starts
        // with 1, its line in the file.
        QTest::newRow("PessoaAM: types 2 and 3, every month")
            << "PessoaAM" << kPessoas << 7
            << QByteArray("02|11144477700|CPF ERRADO|RUA C|80000000|06902|PR|\r\n"
                          "02|52998224725|JO\xc3O D'\xc1VILA|RUA A, 1|85500000|25506|PR|\r\n"
                          "03|11444777000161|ARAUC\xc1RIA LTDA|AV. B, 2|80000000|06902|PR|\r\n")
            << 0 << QStringList{"1|CPF Inválido.|" + kTelaPessoa + " (CPF Nº: 11144477700 NOME: CPF ERRADO)"};
        QTest::newRow("LeiAto: unsent laws, number alone for 105 and 304")
            << "LeiAto" << kLeis << 3
            << QByteArray("1234567|10|1234567|1|3|1234|2025|2025-12-10||2026|\r\n"
                          "1234567|11|1234567|105|62||||15|2026|\r\n"
                          "1234567|14|1234567|1|3|2026/00|2026|||2026|\r\n"
                          "1234567|15|1234567|304|9||||88|2026|\r\n")
            << 0
            << QStringList{"3|A data da lei não pode ser vazia.| MÓDULO CONTAS - CADASTRO DE LEI DO ORÇAMENTO  "
                           "(CÓDIGO Nº 14 LEI Nº 2026/0001)"};
        // Three inspectors give two lines, and a missing CREA leaves its field empty.
        QTest::newRow("DocumentoPessoaAM: distinct documents")
            << "DocumentoPessoaAM" << kFiscais << 3
            << QByteArray("2|11144477735|5||\r\n"
                          "2|52998224725|5|PR12345D|\r\n")
            << 1 << QStringList();
        // Of the three publications, only the one in March of the working year 2026 is written,
        // with codes padded to seven digits.
        QTest::newRow("PublicacaoOrgaoOficial: March of the working year")
            << "PublicacaoOrgaoOficial" << kPublicacoes << 3 << QByteArray("1234567|0000501|2026-03-15|0000007|\r\n") << 1
            << QStringList();
        QTest::newRow("CadastroSecretario: January sends everyone")
            << "CadastroSecretario" << kSecretarios << 1
            << QByteArray("1234567|0000001|02|2026|52998224725|2026-01-02|0000900|\r\n"
                          "1234567|0000002|03|2026|11144477735|2026-03-10|0000000|\r\n"
                          "1234567|0000003|04|2026|12345678909|2025-03-01|0000902|\r\n"
                          "1234567|0000004|05|2026|00000000191||0000000|\r\n")
            << 0
            << QStringList{"4|A de Início de Vínculo não pode ser vazia.| MÓDULO CONTAS - CADASTRO DE AUTORIZADOR DE "
                           "DESPESA (CPF Nº 00000000191)"};
        // In March only BETO, who started on 2026-03-10, is sent.
        QTest::newRow("CadastroSecretario: March sends March's")
            << "CadastroSecretario" << kSecretarios << 3
            << QByteArray("1234567|0000002|03|2026|11144477735|2026-03-10|0000000|\r\n") << 1 << QStringList();
        // Only CID ended in March; the line carries the end date, the act 902 and a fixed text.
        QTest::newRow("BaixaSecretario: ended in March")
            << "BaixaSecretario" << kSecretarios << 3
            << QByteArray("1234567|0000003|2026-03-20|0000902|BAIXA DE SECRET\xc1RIO|\r\n") << 1 << QStringList();
        // No authoriser ended in January, so the file is empty and its status is 2.
        QTest::newRow("BaixaSecretario: none ended in January")
            << "BaixaSecretario" << kSecretarios << 1 << QByteArray() << 2 << QStringList();
        // Organ 4 (ended) and organ 5 (another IDPESSOA) are left out. The law field is 650, the
        // lower code of the two PR_ORGAOOFICIAL laws; 600 belongs to another table. Organs with a
        // tender get S plus CODAUDESP, number, year and modality, and the creditor's document
        // comes from DESFOR. Organ 3 has no tender and its creditor has no document, so it gets N
        // and empty fields.
        QTest::newRow("OrgaoOficial: organs in force of the entity")
            << "OrgaoOficial" << kOrgaos << 3
            << QByteArray("1234567|0000001|3|11444777000161|2026-01-05|S|4125|17|2026|6|1|650|DI\xc1RIO DO "
                          "MUNIC\xcdPIO|\r\n"
                          "1234567|0000002|2|52998224725|2026-02-01|S|4126|23|2026|1|2|650||\r\n"
                          "1234567|0000003|||2026-02-10|N|||||4||MURAL|\r\n")
            << 1 << QStringList();
        // With no PR_ORGAOOFICIAL law and no tender, the law and tender fields are empty and the
        // flag is N.
        QTest::newRow("OrgaoOficial: no law of the organs")
            << "OrgaoOficial"
            << kCredores + "INSERT INTO PR_ORGAOOFICIAL (CODIGO, IDPESSOA, DTINI, CODIF, TIPOORGAO) "
                           "VALUES (1, '1234567', '2026-01-05', 20, 1);"
            << 3 << QByteArray("1234567|0000001|2|52998224725|2026-01-05|N|||||1|||\r\n") << 1 << QStringList();
        // Screen text of the responsible findings; the entity number in it is 1 for these rows.
        const QString entidade = QStringLiteral("MÓDULO Orvandel - CADASTRO DE ENTIDADES \r (ENTIDADE Nº 1)");
        QTest::newRow("ResponsavelModulo: started in March")
            << "ResponsavelModulo" << kResponsaveis << 3
            << QByteArray("1234567|1|2|52998224725|0|2026-03-02|1|\r\n"
                          "1234567|2|||0|2026-03-15|2|\r\n"
                          "1234567|5|||0|2026-03-20|3|\r\n")
            << 0
            << QStringList{"2|CPF do Contador não informado.|" + entidade, "3|CPF do Contador não informado.|" + entidade};
        // Each end in March is written whatever the month of the start, with its reason.
        // Responsible 6 also ended in March but belongs to another entity.
        QTest::newRow("BaixaResponsavelModulo: ended in March")
            << "BaixaResponsavelModulo" << kResponsaveis << 3
            << QByteArray("1234567|2|2026-03-31|FIM DO MANDATO|\r\n"
                          "1234567|3|2026-03-10|EXONERA\xc7\xc3O|\r\n")
            << 1 << QStringList();
    }
    // Runs every row above on the same settings, then escreve drives the module named Cadastros.
    void eachLayoutWritesItsExactLinesStatusAndFindings()
    {
        orvtest::CasoDeLayout m;
        m.g->_CbEnt = "001";
        // Type "1" picks the branch of the law checks in which scopes 1, 2, 4 and 5 are allowed;
        // the check tests pass "2" to see error 1487.
        m.g->TIPO_IDPESSOA = "1";
        m.escreve(QStringLiteral("Cadastros"));
    }

    // The whole register in every run, with no sent flag of its own.
    void pessoaAMSendsTheWholeRegisterEveryRun()
    {
        // The register has no sent flag of its own, so a second run in another month must write
        // the same bytes and mark nothing.
        MundoExportacao m(kPessoas);
        m.seleciona("PessoaAM");
        m.gera("PessoaAM");
        const QByteArray primeira = m.conteudo("PessoaAM.txt");
        // Three lines, because the type 1 person is never written.
        QCOMPARE(primeira.count("\r\n"), 3);
        m.mes(4);
        // The files dataset is emptied before each repeated generation in these tests.
        m.g->CdsArquivos.EmptyDataSet();
        m.gera("PessoaAM");
        QCOMPARE(m.conteudo("PessoaAM.txt"), primeira);
        // Neither ENVIADO nor DTENVIO may have been filled on any person.
        QCOMPARE(DM->Conexao.selectValue("SELECT COUNT(*) FROM PR_PESSOAAM WHERE ENVIADO IS NOT NULL OR DTENVIO IS NOT "
                                         "NULL").toInt(),
                 0);
    }

    // The modality is chosen from words in the upper-case description. The first rule that matches
    // wins, so 'CONVITE EM TOMADA' gives 1, not 2. Lower case and unknown texts give an empty
    // code.
    void tenderModalityComesFromItsDescription_data()
    {
        QTest::addColumn<QString>("licit");
        QTest::addColumn<QString>("modali");
        QTest::newRow("invitation") << "CONVITE" << "1";
        QTest::newRow("price taking") << "TOMADA DE PREÇOS" << "2";
        QTest::newRow("competition") << "CONCORRÊNCIA PÚBLICA" << "3";
        QTest::newRow("contest") << "CONCURSO" << "4";
        QTest::newRow("auction") << "LEILÃO" << "5";
        QTest::newRow("electronic bidding") << "PREGÃO ELETRÔNICO" << "6";
        QTest::newRow("waiver") << "DISPENSA DE LICITAÇÃO" << "7";
        QTest::newRow("unenforceability") << "INEXIGIBILIDADE" << "8";
        QTest::newRow("first that matches") << "CONVITE EM TOMADA" << "1";
        QTest::newRow("none") << "CHAMAMENTO PÚBLICO" << "";
        QTest::newRow("lower case is not matched") << "pregão" << "";
    }
    void tenderModalityComesFromItsDescription()
    {
        QFETCH(QString, licit);
        QFETCH(QString, modali);
        QCOMPARE(cadastros::modalidadeLicitacao(licit), modali);
    }

    // Follows laws through three runs: one with a finding, one clean, and one with nothing left to
    // send.
    void leiAtoSendsEachLawOnce()
    {
        MundoExportacao m(kLeis);
        m.g->TIPO_IDPESSOA = "1";
        m.seleciona("LeiAto");
        // The law without a date is a finding: no remittance, nothing sent.
        m.gera("LeiAto");
        // Law 14's missing date ends the run with errors, and no law is flagged; 12 was sent
        // beforehand.
        QCOMPARE(m.conclui().situacao, FimExecucao::ComErros);
        QCOMPARE(m.enviados("PR_LEIATO", "CODIGO"), QStringLiteral("12"));

        // Giving law 14 a date removes the only finding. The file list, error flag and log are
        // reset so the rerun starts clean.
        DM->Conexao.ExecSQL("UPDATE PR_LEIATO SET DTLEI = '2026-01-02' WHERE CODIGO = 14");
        m.g->CdsArquivos.EmptyDataSet();
        m.g->ExisteErro = false;
        DM_TCE->PreparaLogErros();
        m.gera("LeiAto");
        QCOMPARE(m.enviados("PR_LEIATO", "CODIGO"), QStringLiteral("12"));  // not before the remittance
        QCOMPARE(m.conclui().situacao, FimExecucao::Concluida);
        // Concluding flags every law written; law 13, excluded by the court, stays unsent.
        QCOMPARE(m.enviados("PR_LEIATO", "CODIGO"), QStringLiteral("10,11,12,14,15"));

        m.g->CdsArquivos.EmptyDataSet();
        m.gera("LeiAto");
        // A third run finds nothing unsent: the file is empty but still listed with status 2, and
        // the flags do not change.
        QCOMPARE(m.conteudo("LeiAto.txt"), QByteArray());
        QVERIFY(m.linhaArquivo("LeiAto.txt"));
        QCOMPARE(m.campo("STATUS").toInt(), 2);
        QCOMPARE(m.enviados("PR_LEIATO", "CODIGO"), QStringLiteral("10,11,12,14,15"));
    }

    // A run stopped by the user must flag nothing, not even the line it already wrote.
    void leiAtoStoppedSendsNothingNotWritten()
    {
        MundoExportacao m(kLeis);
        m.g->TIPO_IDPESSOA = "1";
        m.seleciona("LeiAto");
        // The progress callback sets the stop flag on the first "INC" call. The file then holds
        // only law 10, so the stop is seen after the first line is written.
        m.g->_Aguarde = [&m](const QString &c, const QString &, const QString &, int) {
            if (c == "INC")
                m.g->PararProgresso = true;
        };
        m.gera("LeiAto");
        QCOMPARE(m.conteudo("LeiAto.txt"), QByteArray("1234567|10|1234567|1|3|1234|2025|2025-12-10||2026|\r\n"));
        // Cancelled, and law 10 is still unflagged, so the next run sends it again.
        QCOMPARE(m.conclui().situacao, FimExecucao::Cancelada);
        QCOMPARE(m.enviados("PR_LEIATO", "CODIGO"), QStringLiteral("12"));

        // The next run sends what the stopped one did not flag.
        m.g->PararProgresso = false;
        // The callback is cleared so the second run goes to the end; law 15 is the last line of
        // the file.
        m.g->_Aguarde = {};
        m.g->CdsArquivos.EmptyDataSet();
        DM->Conexao.ExecSQL("UPDATE PR_LEIATO SET DTLEI = '2026-01-02' WHERE CODIGO = 14");
        m.g->ExisteErro = false;
        m.gera("LeiAto");
        QVERIFY(m.conteudo("LeiAto.txt").contains("1234567|15|"));
        QCOMPARE(m.conclui().situacao, FimExecucao::Concluida);
        QCOMPARE(m.enviados("PR_LEIATO", "CODIGO"), QStringLiteral("10,11,12,14,15"));
    }

    // With the layout unticked, generation writes a file row with status 4 and flags nothing.
    void notSelectedSendsNothing()
    {
        MundoExportacao m(kLeis);
        m.seleciona("LeiAto", false);
        m.gera("LeiAto");
        QCOMPARE(m.enviados("PR_LEIATO", "CODIGO"), QStringLiteral("12"));
        QVERIFY(m.linhaArquivo("LeiAto.txt"));
        QCOMPARE(m.campo("STATUS").toInt(), 4);
    }

    void pessoaAMCheck_data()
    {
        QTest::addColumn<QVariantList>("linha");  // DOC, TIPODOC, NOME, ENDERECO, CEP, UF, IBGE
        QTest::addColumn<QStringList>("log");
        // Identity tail used by every finding but the name's: an empty name, then the document.
        const QString todos = "\r CPF/CNPJ Nº: ";
        QTest::newRow("valid CPF") << QVariantList{"52998224725", "2", "ANA", "RUA", "85500000", "PR", "4125506"}
                                   << QStringList();
        QTest::newRow("valid CNPJ") << QVariantList{"11444777000161", "3", "LOJA", "RUA", "85500000", "PR", "4125506"}
                                    << QStringList();
        QTest::newRow("CPF type with 14 digits")
            << QVariantList{"11444777000161", "2", "ANA", "RUA", "85500000", "PR", "4125506"}
            << QStringList{"1|CPF Inválido.|" + kTelaPessoa + " (CPF Nº: 11444777000161 NOME: ANA)"};
        QTest::newRow("CNPJ with a wrong digit")
            << QVariantList{"11444777000162", "3", "LOJA", "RUA", "85500000", "PR", "4125506"}
            << QStringList{"1|CNPJ Inválido.|" + kTelaPessoa + " (CNPJ Nº: 11444777000162 NOME: LOJA)"};
        QTest::newRow("other type: no document test")
            << QVariantList{"123", "1", "ANA", "RUA", "85500000", "PR", "4125506"} << QStringList();
        // Each missing field gives its own finding, in this order. The name finding cites the
        // document alone; the others cite the empty name and the document.
        QTest::newRow("everything empty but the document")
            << QVariantList{"52998224725", "", "", "", "", "", ""}
            << QStringList{"1|Nome não informado.|" + kTelaPessoa + " (CPF/CNPJ Nº: 52998224725)",
                           "1|Endereço não informado.|" + kTelaPessoa + " (NOME: " + todos + "52998224725)",
                           "1|CEP não informado.|" + kTelaPessoa + " (NOME: " + todos + "52998224725)",
                           "1|UF não informado.|" + kTelaPessoa + " (NOME: " + todos + "52998224725)",
                           "1|IBGE não informado corretamente.|" + kTelaPessoa + " (NOME: " + todos + "52998224725)",
                           "1|Tipo de Documento não informado.|" + kTelaPessoa + " (NOME: " + todos + "52998224725)"};
        // A single blank counts as no document, yet the type 2 test still runs on it, so the CPF
        // finding keeps the blank.
        QTest::newRow("document a single blank: the other rules follow")
            << QVariantList{" ", "2", "ANA", "RUA", "85500000", "PR", "4125506"}
            << QStringList{"1|CPF/CNPJ não informado.|" + kTelaPessoa + " (NOME: ANA)",
                           "1|CPF Inválido.|" + kTelaPessoa + " (CPF Nº:   NOME: ANA)"};
        // An empty document stops the check after that one message, even though the other fields
        // are empty too.
        QTest::newRow("empty document: that message alone")
            << QVariantList{"", "2", "", "", "", "", ""}
            << QStringList{"1|CPF/CNPJ não informado.|" + kTelaPessoa + " (NOME: )"};
        // IBGE must have seven digits, as in the valid rows; six are reported.
        QTest::newRow("IBGE with six digits")
            << QVariantList{"52998224725", "2", "ANA", "RUA", "85500000", "PR", "412550"}
            << QStringList{"1|IBGE não informado corretamente.|" + kTelaPessoa + " (NOME: ANA\r CPF/CNPJ Nº: 52998224725)"};
    }
    // The check reads one row from ds. confereAchados compares its result and the PessoaAM log
    // lines with the expected ones.
    void pessoaAMCheck()
    {
        QFETCH(QVariantList, linha);
        QFETCH(QStringList, log);
        // The world is built with no fixture. It is not used by name, but it stays alive while the
        // check runs.
        MundoExportacao m;
        TClientDataSet ds;
        umaLinha(ds, {"DOC", "TIPODOC", "NOME", "ENDERECO", "CEP", "UF", "IBGE"}, linha);
        orvtest::confereAchados(PessoaAM_MSG(ds), "PessoaAM", log);
    }

    void leiAtoCheck_data()
    {
        QTest::addColumn<QVariantList>("linha");  // COD, LEI, ESCOPO, DTLEI, ANO_APLIC
        QTest::addColumn<QString>("tipoPessoa");
        QTest::addColumn<QStringList>("log");
        // Dates are taken relative to today, so rule 691 (a law dated after today) is kept apart
        // from the other rules.
        const QDate ontem = QDate::currentDate().addDays(-1);
        const QString id = " (CÓDIGO Nº 7 LEI Nº 12)";
        // Scope 1 with year 2023 passes, while 2026 gives error 692. Scope 5 with 2024 gives
        // 694/695, so only the plan's first year is taken.
        QTest::newRow("plan law of the quadrennium's first year")
            << QVariantList{"7", "12", "1", ontem, "2023"} << "1" << QStringList();
        QTest::newRow("plan law applied from the working year")
            << QVariantList{"7", "12", "1", ontem, "2026"} << "1"
            << QStringList{"1|ERRO 692: Ano inicial de aplicação diferente do primeiro ano do plano para o respectivo "
                           "quadriênio | MÓDULO PPA - CADASTRO DE LEIS DO PPA" + id};
        // Scopes 1, 2, 4 and 5 are refused for entity type "2" with error 1487. The screen text
        // depends on the scope: scope 4 cites the miscellaneous laws, scope 2 the plan and LDO.
        QTest::newRow("miscellaneous law of a chamber")
            << QVariantList{"7", "12", "4", ontem, "2023"} << "2"
            << QStringList{"1|ERRO 1487: O escopo da lei é 1,2,4 ou 5, portanto, aplica-se somente a prefeitura | "
                           "MÓDULOS Orvandel/PPA - CADASTRO DE LEIS DIVERSAS " + id};
        QTest::newRow("miscellaneous law out of the quadrennium")
            << QVariantList{"7", "12", "5", ontem, "2024"} << "1"
            << QStringList{"1|ERRO 694/695: Ano inicial de aplicação diferente do primeiro ano do plano para o "
                           "respectivo quadriênio | MÓDULOS Orvandel/PPA - CADASTRO DE LEIS DIVERSAS" + id};
        QTest::newRow("budget law dated tomorrow")
            << QVariantList{"7", "12", "3", QDate::currentDate().addDays(1), "2026"} << "1"
            << QStringList{"1|ERRO 691: A data da lei é maior que a data atual.| MÓDULO CONTAS - CADASTRO DE LEI DO "
                           "ORÇAMENTO " + id};
        // A law dated today is not in the future; only a later day gives 691.
        QTest::newRow("budget law dated today")
            << QVariantList{"7", "12", "3", QDate::currentDate(), "2026"} << "1" << QStringList();
        // With no date and no number, both findings are logged under the authoriser screen of
        // scope 62. The expected spacing is exact.
        QTest::newRow("authoriser's act without date or number")
            << QVariantList{"7", "", "62", QVariant(), "2026"} << "1"
            << QStringList{"1|A data da lei não pode ser vazia.| MÓDULO CONTAS - CADASTRO DE AUTORIZADOR DE DESPESA  "
                           "(CÓDIGO Nº 7 LEI Nº )",
                           "1|O número da Lei não pode ser vazio.| MÓDULO CONTAS - CADASTRO DE AUTORIZADOR DE DESPESA  "
                           "(CÓDIGO Nº 7 LEI Nº )"};
        // An unknown scope of a chamber gives no finding at all.
        QTest::newRow("committee act of a chamber: unknown scope screen")
            << QVariantList{"7", "12", "99", ontem, "2026"} << "2" << QStringList();
        QTest::newRow("plan law of a chamber out of the quadrennium")
            << QVariantList{"7", "12", "2", ontem, "2026"} << "2"
            << QStringList{"1|ERRO 1487: O escopo da lei é 1,2,4 ou 5, portanto, aplica-se somente a prefeitura | "
                           "MÓDULO PPA - CADASTRO DE LEI DO PPA E LDO " + id};
    }
    void leiAtoCheck()
    {
        QFETCH(QVariantList, linha);
        QFETCH(QString, tipoPessoa);
        QFETCH(QStringList, log);
        MundoExportacao m;
        TClientDataSet ds;
        umaLinha(ds, {"COD", "LEI", "ESCOPO", "DTLEI", "ANO_APLIC"}, linha);
        orvtest::confereAchados(LeiAto_MSG(ds, tipoPessoa), "LeiAto", log);
    }

    // While a run holds its moment, every law is compared with it, not
    // with the clock (which stands past both dates here).
    void leiAtoComparesWithTheMomentTheRunHolds_data()
    {
        QTest::addColumn<QDate>("dtlei");
        QTest::addColumn<bool>("futura");
        QTest::newRow("the day after the run's start") << QDate(2026, 1, 11) << true;
        QTest::newRow("the run's day") << QDate(2026, 1, 10) << false;
    }
    // A law dated 2026-01-11 counts as future only because the held moment is 2026-01-10.
    void leiAtoComparesWithTheMomentTheRunHolds()
    {
        QFETCH(QDate, dtlei);
        QFETCH(bool, futura);
        MundoExportacao m;
        TClientDataSet ds;
        umaLinha(ds, {"COD", "LEI", "ESCOPO", "DTLEI", "ANO_APLIC"}, {"7", "12", "3", dtlei, "2026"});
        // The moment is held for as long as agora lives, that is, until the test ends.
        const AgoraDaExecucao agora(LocalStamp{QDate(2026, 1, 10), QTime(12, 0)});
        // The check returns true when it logged a finding; the log must then hold error 691.
        QCOMPARE(LeiAto_MSG(ds, "1"), futura);
        QCOMPARE(linhasDoLog("LeiAto").join(QString()).contains("ERRO 691"), futura);
    }

    // Year scan for required acts. Going by the rows, scope 59 answers rules 5389/5390, scope 7
    // rule 5113 and scope 16 rule 5114. Excluded acts do not count, and the subsidies act is asked
    // for in 2013 but not in 2014 or 2026.
    void leiAtoScan_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QStringList>("log");
        const QString r = "| MÓDULO Orvandel/PPA - CADASTRO DE LEIS DIVERSAS.";
        const QString r5389 = "REGRAS 5389 e 5390: Ato de FIXAÇÃO/REFIXAÇÃO DOS SUBSÍDIOS DOS AGENTES POLÍTICOS não foi "
                              "cadastrado.";
        const QString r5113 = "REGRA 5113: O Ato que tratou da Programação Financeira e do Cronograma de Desembolso não "
                              "foi cadastrada.";
        const QString r5114 = "REGRA 5114: Ato do escopo \"Comissão de Recebimento de Bens\" não foi cadastrado.";
        // Each law gets the same value for CODIGO and DRAV_CODIGO, with the given scope and
        // exclusion flag.
        auto leiDe = [](int codigo, int escopo, const char *excluido) {
            return QString("INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, ESCOPO_COD, EXCLUIDO_VESPRA) "
                           "VALUES (%1, %1, %2, '%3');")
                .arg(codigo)
                .arg(escopo)
                .arg(excluido);
        };
        // Scope 7 exists only as excluded, so just 5113 is reported. This finding is numbered 1,
        // while in the empty 2013 case the findings are numbered 0.
        QTest::newRow("2014 with an excluded scope 7 law only")
            << leiDe(1, 7, "S") + leiDe(2, 16, "N") << "2014" << QStringList{"1|" + r5113 + r};
        QTest::newRow("2013 with no law") << QString() << "2013"
                                          << QStringList{"0|" + r5389 + r, "0|" + r5113 + r, "0|" + r5114 + r};
        QTest::newRow("2013 with every law")
            << leiDe(1, 59, "N") + leiDe(2, 7, "N") + leiDe(3, 16, "N") << "2013" << QStringList();
        QTest::newRow("2026 without the subsidies act") << leiDe(2, 7, "N") + leiDe(3, 16, "N") << "2026" << QStringList();
    }
    void leiAtoScan()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, ano);
        QFETCH(QStringList, log);
        MundoExportacao m(fixture);
        // Opened on the run's index: the cursor rests on the lowest code.
        DM_TCE->CdsLeiAto.setIndexFieldNames("DRAV_CODIGO;TB;EXCLUIDO_VESPRA;ANOINICIAL");
        // When the findings differ the test stops here, so the index is checked only once the scan
        // has matched.
        if (!orvtest::confereAchados(LeiAto_MSG(ano), "LeiAto", log))
            return;
        // The scan leaves the dataset on the index it found.
        QCOMPARE(DM_TCE->CdsLeiAto.IndexFieldNames(), QStringLiteral("DRAV_CODIGO;TB;EXCLUIDO_VESPRA;ANOINICIAL"));
    }

    void recordChecksOfOtherLayouts_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QVariantList>("linha");
        QTest::addColumn<QStringList>("log");
        const QString diaria = "| CADASTRO DE LEI DE DIÁRIA (LEI Nº 45)";
        // A single blank date counts as empty, like an empty one. Both per-diem findings name law
        // 45.
        QTest::newRow("per-diem law without dates")
            << "LeiAto_Diaria" << QStringList{"DATA", "DATAPUBLEI", "LEI"} << QVariantList{"", " ", "45"}
            << QStringList{"1|A data da lei de Diária não pode ser vazia." + diaria,
                           "1|A data de publicação da lei de Diária não pode ser vazia." + diaria};
        QTest::newRow("per-diem law with dates") << "LeiAto_Diaria" << QStringList{"DATA", "DATAPUBLEI", "LEI"}
                                                 << QVariantList{"01/02/2026", "02/02/2026", "45"} << QStringList();
        // The entity number 3 passed to the check shows in the findings.
        const QString entidade = "|MÓDULO Orvandel - CADASTRO DE ENTIDADES \r (ENTIDADE Nº 3)";
        QTest::newRow("responsible without start or CPF")
            << "ResponsavelModulo_MSG" << QStringList{"DTINI", "CPF"} << QVariantList{" ", ""}
            << QStringList{"1|Data de início de mandato do Contador não informada." + entidade,
                           "1|CPF do Contador não informado." + entidade};
        // Only the start date is tested here; a CPF of "1" gives no finding.
        QTest::newRow("authoriser with a start") << "CadastroSecretario_MSG" << QStringList{"DTINI", "CPF"}
                                                 << QVariantList{"02/01/2026", "1"} << QStringList();
    }
    // Runs the check named in the row and reads the log of its layout. Per-diem findings go to
    // LeiAto's log.
    void recordChecksOfOtherLayouts()
    {
        QFETCH(QString, check);
        QFETCH(QStringList, colunas);
        QFETCH(QVariantList, linha);
        QFETCH(QStringList, log);
        MundoExportacao m;
        TClientDataSet ds;
        umaLinha(ds, colunas, linha);
        bool achou = false;
        QString arquivo = "LeiAto";
        if (check == "LeiAto_Diaria") {
            achou = LeiAto_Diaria(ds);
        } else if (check == "ResponsavelModulo_MSG") {
            achou = ResponsavelModulo_MSG(ds, "3");
            arquivo = "ResponsavelModulo";
        } else {
            achou = CadastroSecretario_MSG(ds);
            arquivo = "CadastroSecretario";
        }
        orvtest::confereAchados(achou, arquivo, log);
    }

    // Rule 5117 reports each unit used by an allocation or plan action of the entity's power that
    // has no authoriser. 02.02.01 has one; power 99 is not the entity's. 02.03.01 appears in both
    // tables but is reported once. 02.04.01 comes from a plan action only.
    void unitsWithoutAuthoriser()
    {
        MundoExportacao m(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, PODER) VALUES (1, 'PREFEITURA', '1', '4125', '02');"
            "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, CODLO) VALUES ('02', '02', '01', '020201');"
            // allocations: with an authoriser, without one, of power 99
            "INSERT INTO DESDIS (FICHA, CODLO, PODER, ORGAO, UNIDADE) VALUES (1, '020201', '02', '02', '01');"
            "INSERT INTO DESDIS (FICHA, CODLO, PODER, ORGAO, UNIDADE) VALUES (2, '020301', '02', '03', '01');"
            "INSERT INTO DESDIS (FICHA, CODLO, PODER, ORGAO, UNIDADE) VALUES (3, '990101', '99', '01', '01');"
            // plan actions: a unit without allocation or authoriser, a unit
            // with an allocation
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE) VALUES ('02', '04', '01');"
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE) VALUES ('02', '03', '01');"
            "INSERT INTO PPA_ACOES (CODACAO, EMPRESA, ORGAO, UNIDADE) VALUES (1, 1, '04', '01');"
            "INSERT INTO PPA_ACOES (CODACAO, EMPRESA, ORGAO, UNIDADE) VALUES (2, 1, '03', '01');");
        // Without a record, the check scans the tables and returns true when it found something.
        QVERIFY(CadastroSecretario_MSG());
        const QString r = " não possui Autorizador de Despesa informado.| MÓDULO CONTAS - CADASTRO DE AUTORIZADOR DE "
                          "DESPESA POR UNIDADE.";
        // Findings are numbered from 1 and ordered by organ.
        QCOMPARE(linhasDoLog("CadastroSecretario"), QStringList({"1|REGRA 5117: O Poder: 02 Órgão: 03 Unidade: 01" + r,
                                                              "2|REGRA 5117: O Poder: 02 Órgão: 04 Unidade: 01" + r}));
    }

    // The demo town hall in January: every file written, nothing found,
    // and the module's log saved.
    void demoRunIsClean()
    {
        // The demo database plus the register data, run in January for entity 001.
        MundoExportacao m(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql"));
        const std::vector<LayoutDescrito> &layouts = moduloExportacao("GERA_CADASTROS").layouts;
        ParametrosExecucao p;
        p.entidade = "001";
        p.mes = 1;
        p.pasta = m.saida;
        // Every layout is ticked except one, which takes its box from another layout.
        for (const LayoutDescrito &l : layouts)
            if (l.nome != "InexistenciaOrgaoOficial")  // follows BaixaOrgaoOficial's box
                p.selecao.emplace_back(l.nome, true);
        // Start-up reads IDPESSOA and the entity type from the database.
        QCOMPARE(m.g->IniciaExecucao(p), InicioExecucao::Pronta);
        QCOMPARE(m.g->IDPESSOA, QStringLiteral("4125"));
        QCOMPARE(m.g->TIPO_IDPESSOA, QStringLiteral("1"));
        // Only the register module is dispatched in this run.
        m.g->Dispatchers = {[](TDmGerar &g) { g.GERA_CADASTROS(); }};
        m.g->Executa();
        QCOMPARE(m.conclui().situacao, FimExecucao::Concluida);

        // Indexes in module order: 2 is InexistenciaDocumentoPessoa, 8 is BaixaOrgaoOficial and 9
        // is InexistenciaOrgaoOficial. These files stay empty with status 2, and the others get 1.
        const QList<int> vazios = {2, 8, 9};
        // Twelve file rows, one per layout, including the unticked one.
        QCOMPARE(m.g->CdsArquivos.RecordCount(), 12);
        m.g->CdsArquivos.First();
        for (int i = 0; i < 12; ++i, m.g->CdsArquivos.Next()) {
            QCOMPARE(m.campo("ARQUIVO").toString(), layouts[size_t(i)].nome + ".txt");
            QCOMPARE(m.campo("STATUS").toInt(), vazios.contains(i) ? 2 : 1);
        }
        // Each layout's progress window: the module text and the layout's title.
        QCOMPARE(m.janelas, (QStringList{"Cadastros|PessoaAM", "Cadastros|LeiAto", "Cadastros|InexistenciaDocumentoPessoa",
                                         "Cadastros|DocumentoPessoaAM", "Cadastros|Publicação Órgão Oficial",
                                         "Cadastros|Cadastro Secretário", "Cadastros|Baixa Secretário",
                                         "Cadastros|Órgão Oficial", "Cadastros|Baixa Órgão Oficial",
                                         "Cadastros|Inexistência Órgão Oficial", "Cadastros|Responsável Módulo",
                                         "Cadastros|Baixa Responsável Módulo"}));
        QCOMPARE(logCount(), 0);
        QVERIFY(!m.g->ExisteErro);
        // The module's error log is saved in the data folder even with no findings.
        QVERIFY(QFile::exists(m.dados + "ERROLOG_CAD.XML"));
        // On failure, VERIFY2 prints the file content. The first line is law 1004.
        QVERIFY2(m.conteudo("LeiAto.txt").startsWith("4125|1004|4125|6|62|40|2026|2026-01-02||2026|\r\n"),
                 m.conteudo("LeiAto.txt").constData());
        // All eight demo laws are flagged once the run concludes.
        QCOMPARE(m.enviados("PR_LEIATO", "CODIGO"), QStringLiteral("1001,1002,1003,1004,1005,1006,1007,1008"));

        // The inconsistency check's scans of the module find nothing either.
        QVERIFY(!LeiAto_MSG(QStringLiteral("2026")));
        QVERIFY(!CadastroSecretario_MSG());
        QCOMPARE(logCount(), 0);
    }
};
// Registers the class with the test runner; the moc include is needed because Q_OBJECT is declared
// in a .cpp file.
ORV_TEST(TestCadastros)
#include "tst_cadastros.moc"
