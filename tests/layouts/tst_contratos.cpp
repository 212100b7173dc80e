/*
 * Checks the contracts module's layouts against small databases built from SQL strings, comparing
 * each file's bytes, status and log lines with text written by hand. The fixtures build on one
 * another: kBase holds the entities, suppliers and persons register, kContratos adds contracts,
 * amendments and commitments, and kConvenios, kLicitacoes and kDotacoes each append their own
 * tables to kContratos. Byte prefixes such as k1 or kContrato6 stand for the fields that name a
 * contract, so each expected file is a concatenation of them. Further tests call the per-record
 * check functions on one-row datasets and run the whole module over the demo database.
 */
#include "common/TestRegistry.h"
#include "fixtures/LogTeste.h"
#include "fixtures/MundoExportacao.h"
#include "validation/MsgContratos.h"
#include "validation/MsgEmpenhos.h"

#include <QSet>
#include <QTest>

namespace {
// The town hall (1234567, its accountant's CPF) and the chamber (7654321);
// suppliers: a company with two partners (a person and a company), a
// person, one without a document; the persons register knows the town
// hall's people but the person supplier only as a company.
const QString kBase = QStringLiteral(
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, CGC, CPF_CONT) "
    "VALUES (1, 'PREFEITURA', '1', '1234567', '46.523.015/0001-35', ' 529982247-25 ');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, CGC) VALUES (2, 'CAMARA', '2', '7654321', '01.612.094/0001-12');"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (10, 'ALFA', 1, '11.444.777/0001-61');"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (11, 'MARCOS', 2, '111.444.777-35');"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (12, 'BETA', 2, '123.456.789-09');"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (13, 'GAMA', 1, '76.810.527/0001-43');"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (14, 'SEM DOCUMENTO', NULL, NULL);"
    "INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO) VALUES (10, 11);"
    "INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO) VALUES (10, 13);"
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (2, '529.982.247-25', 'MARIA');"
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (3, '11444777000161', 'ALFA');"
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (2, '11144477735', 'MARCOS');"
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (3, '76810527000143', 'GAMA');"
    "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME) VALUES (3, '12345678909', 'BETA');");

// Only the column list: each contract statement appends its own VALUES tuple to it. The column
// order here fixes the order of every contract tuple below, from code and entity through value,
// supplier and tender to the publication organ and date.
const QString kColunasContrato = QStringLiteral(
    "INSERT INTO CONTRATOS (CODIGO, EMPRESA, CONTRATONUM, ANO, ATAREGPRECO, DTASSI, OBJETO, VIGENI, VIGENF, REGEXE, "
    "SUBCON, TIPOCO, TIPOFORPAG, MULTA_RESCISORIA, MULTA_INADIMPLENCIA, GARANT, VALCON, CODIF, NUMLIC, "
    "TCE_CODORGAOOFICIAL, DTPUBL) VALUES ");
// Column prefix of every amendment insert; each tuple gives the contract, term, entry date,
// history kind, value, end date, description, organ and publication date, in that order.
const QString kColunasAditivo = QStringLiteral(
    "INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, TIPOHIST, VALOR, DATAENCERRAMENTO, DESCRICAO, "
    "TCE_CODORGAOOFICIAL, DTPUBLICACAO) VALUES ");

// The town hall's contracts signed in March 2026: a price registration
// record of the company (an object over a line break, a bank guarantee, two
// commitments) and one of the person coded "2/2026" (its checks cite "2")
// without value, with a number of the wrong form, an unknown guarantee and
// no publication; left out: one signed
// in March but registered under 2025, the chamber's, and two signed in
// April, amended in March (one of the supplier without a document, one
// without supplier). The amendments of March: a term and value one and a
// value reduction of the first contract, an "other" and a readjustment of
// the April one, a term one of the contract without supplier; left out:
// February's and the chamber's.
const QString kContratos = kBase + kColunasContrato +
    "(1, 1, '7', 2026, 'S', '2026-03-10', 'OBRA D''ÁGUA' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'FASE 2', "
    "'2026-03-10', '2026-12-31', '01 - EMPREITADA', 'S', '3', '02 - MEDIÇÃO', '10%', 'X', 'FI', 850000, 10, '31', "
    "'1234', '2026-03-12');" + kColunasContrato +
    "('2/2026', 1, '8/2026', 2026, NULL, '2026-03-20', 'LIMPEZA', NULL, NULL, NULL, NULL, 'X', NULL, '  ', '2%', 'ZZ', NULL, "
    "12, '32', NULL, NULL);" + kColunasContrato +
    "(4, 1, '5', 2025, NULL, '2026-03-05', 'ANTERIOR', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 10, "
    "NULL, '1', '2026-03-06');" + kColunasContrato +
    "(5, 2, '1', 2026, NULL, '2026-03-10', 'DA CAMARA', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 10, "
    "'31', '1', '2026-03-10');" + kColunasContrato +
    "(6, 1, '9', 2026, 'N', '2026-04-02', 'ABRIL', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 2000, 14, "
    "NULL, '1', '2026-04-02');" + kColunasContrato +
    "(7, 1, '10', 2026, 'N', '2026-04-03', 'SEM FORNECEDOR', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, "
    "NULL, NULL, '1', '2026-04-03');"
    "INSERT INTO DESPES (PKEMP, NEMPG, CONTRATO) VALUES (1, 1, 1);"
    "INSERT INTO DESPES (PKEMP, NEMPG, CONTRATO) VALUES (2, 2, 1);"
    "INSERT INTO CPFCONTRATOS (CONTRATO, CPF) VALUES (1, '529.982.247-25');"
    "INSERT INTO CPFCONTRATOS (CONTRATO, CPF) VALUES (6, '123.456.789-09');" + kColunasAditivo +
    "(1, '1/2026', '2026-03-28', '98 - PRORROGAÇÃO COM ACRÉSCIMO', 1000, '2027-06-30', '" + QString(300, 'D') +
    "', '55', '2026-03-29');" + kColunasAditivo +
    "(1, '2', '2026-03-30', '2 - diminuição do valor', -500, NULL, NULL, NULL, NULL);" + kColunasAditivo +
    "(7, '1/2026', '2026-03-15', '5 - PRAZO', NULL, '2026-12-31', 'PRAZO', '56', '2026-03-16');" + kColunasAditivo +
    "(6, '3/2026', '2026-03-18', '99 - OUTROS', NULL, NULL, 'MUDANÇA DO LOCAL DE ENTREGA', '55', '2026-03-20');" +
    kColunasAditivo +
    "(1, '5/2026', '2026-02-10', '1 - ACRÉSCIMO', 10, NULL, NULL, '55', '2026-02-10');" + kColunasAditivo +
    "(5, '1/2026', '2026-03-10', '1 - ACRÉSCIMO', 10, NULL, NULL, '55', '2026-03-10');" + kColunasAditivo +
    "(6, '4/2026', '2026-03-19', '11 - REAJUSTE', NULL, NULL, NULL, '55', '2026-03-20');";

// Agreements of the first contract: without a situation (null and empty)
// and with one as long as its field; the 2025 contract's.
const QString kConvenios = kContratos + QStringLiteral(
    "INSERT INTO CADCONV (EMPRESA, SEQ_ORDCRO, PR_CODSIT, NUMERO) VALUES (1, 31, NULL, 1);"
    "INSERT INTO CADCONV (EMPRESA, SEQ_ORDCRO, PR_CODSIT, NUMERO) VALUES (1, 32, '', 1);"
    "INSERT INTO CADCONV (EMPRESA, SEQ_ORDCRO, PR_CODSIT, NUMERO) VALUES (1, 33, '123456789', 1);"
    "INSERT INTO CADCONV (EMPRESA, SEQ_ORDCRO, PR_CODSIT, NUMERO) VALUES (1, 34, NULL, 4);"
    "INSERT INTO CADCONV (EMPRESA, SEQ_ORDCRO, PR_CODSIT, NUMERO) VALUES (1, 35, '777', 4);");

// The tenders: the chamber's auction for the first contract, a public call
// of no court modality for the second.
const QString kLicitacoes = kContratos + QStringLiteral(
    "INSERT INTO CADLICITACAO (NLICITACAO) VALUES ('31');"
    "INSERT INTO CADLICITACAO (NLICITACAO) VALUES ('32');"
    "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, EMPRESA, LICIT) VALUES (1, 12, '31', 2, 'PREGÃO PRESENCIAL');"
    "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, EMPRESA, LICIT) VALUES (2, 3, '32', 1, 'CHAMAMENTO PÚBLICO');");

// Budget allocations: two of the first contract on one line with the same
// codes, one on another line without value and with a short unit code;
// the 2025 contract's signed in March; left out: April's and the chamber's.
const QString kColunasDotacao =
    QStringLiteral("INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA, CATEC, CODLO, CFPRO, VALOR) VALUES ");
const QString kDotacoes = kContratos +
    "INSERT INTO DESDIS (FICHA, EMPRESA, VINCODIGO) VALUES (1, 1, 110);"
    "INSERT INTO DESDIS (FICHA, EMPRESA, VINCODIGO) VALUES (2, 1, 220);" +
    kColunasDotacao + "(1, 1, '4.4.90.51.00.00', '020301', '10.301.0010.1010', 600.5);" + kColunasDotacao +
    "(1, 1, '4.4.90.51.00.00', '020301', '10.301.0010.1010', 399.5);" + kColunasDotacao +
    "(1, 2, '3.3.90.39.01.02', '0203', '04.122.0001.2001', NULL);" + kColunasDotacao +
    "(4, 1, '3.3.90.30.00.00', '020201', '04.122.0001.2001', 250);" + kColunasDotacao +
    "(6, 1, '3.3.90.30.00.00', '020201', '04.122.0001.2001', 1);" + kColunasDotacao +
    "(5, 1, '3.3.90.30.00.00', '020201', '04.122.0001.2001', 1);";

// What names the contracts on their lines.
const QByteArray k1 = "1234567|2|1|7|2026|46523015000135|";
// Contract '2/2026' is written under its number '8/2026', with the slash kept. In these fixtures
// the field after the entity code is 2 only for contract 1, the one whose price-registration flag
// is 'S'.
const QByteArray k2 = "1234567|1|1|8/2026|2026|46523015000135|";
// Contract prefixes without the entity code; the amendment lines put the amendment number and year
// in front of them.
const QByteArray kContrato6 = "1|1|9|2026|46523015000135|";
const QByteArray kContrato7 = "1|1|10|2026|46523015000135|";
// The same fields as k1 after its entity code, for lines where the amendment number comes first.
const QByteArray kContrato1 = "2|1|7|2026|46523015000135|";
// Supplier 10's party fields, as they follow a contract prefix: a leading 1, then document type 3
// as the persons register has it, then its document number without punctuation.
const QByteArray kAlfa = "1|3|11444777000161|";

// Log location of a contract. A carriage return, not a newline, separates the screen name from the
// contract code, and every log line must match this text exactly.
QString cadastro(const QString &codigo)
{
    return "MÓDULO CONTAS - CADASTRO DE CONTRATOS\r (CONTRATO Nº " + codigo + ")";
}
// Finding texts compared byte for byte with the log, so a change of wording in the checks must be
// made here too.
const QString kSemAssinante = QStringLiteral("CPF do Assinante não informado.");
const QString kSemPessoa =
    QStringLiteral("A combinação entre o Tipo e Número do Documento da Parte não existe na tabela de Pessoas");
// Like cadastro, with the party's document added after a second carriage return; an empty document
// still leaves the label in place.
QString parte(const QString &codigo, const QString &documento)
{
    return "MÓDULO CONTAS - CADASTRO DE CONTRATOS\r (CONTRATO Nº " + codigo + "\r (DOCUMENTO Nº " + documento + ")";
}
}  // namespace

// Layout output, record checks and the demo run of the contracts module.
class TestContratos : public QObject {
    Q_OBJECT
private slots:
    // Each layout that selects rows, on its fixture: the lines written by
    // hand from the field table, the status and the findings.
    void eachLayoutWritesItsExactLines_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("fixture");
        // colunasDoArquivo adds the columns the rows fill after the fixture: expected bytes,
        // status, log file name and log lines, in that order. In these rows status 1 goes with an
        // empty log and 0 with findings.
        orvtest::colunasDoArquivo("arquivoLog");

        // Only contracts 1 and 2 qualify; 4 is registered under the previous year, 5 is the
        // chamber's, and 6 and 7 were signed in another month. The CR LF inside the object is
        // dropped, so its two parts run together, and the doubled quote in the SQL becomes a
        // single one. Á is expected as the single byte \xc1. The value 850000 is padded to 13
        // digits and two decimals, contract 2's null value becomes zeros, and its guarantee 'ZZ'
        // becomes 99 with the text for other guarantees.
        QTest::newRow("Contrato: March's contracts of the year; a number with a slash, a kind not a number reported")
            << "Contrato" << kContratos
            << k1 + "2026-03-10|OBRA D'\xc1GUAFASE 2|2026-03-10|2026-12-31|01|S|N|S|02|1||4||0000000850000.00|\r\n" +
                   k2 + "2026-03-20|LIMPEZA|||||N|N||2||99|OUTRAS GARANTIAS|0000000000000.00|\r\n"
            << 0 << "Contrato"
            << QStringList{"2|O Número Detalhado do Contrato possui caracter inválido.|" + cadastro("2"),
                           "2|Tipo do contrato não é um número: X.|" + cadastro("2")};
        // Agreements 31 and 32 have a null and an empty situation and belong to contract 1 (NUMERO
        // 1). Agreement 33 has a situation, so it belongs to the SIT layout, and 34 and 35 are
        // contract 4's. Each number is padded to nine digits.
        QTest::newRow("ContratoXConvenio: agreements without a situation, null or empty")
            << "ContratoXConvenio" << kConvenios << k1 + "000000031|2026|\r\n" + k1 + "000000032|2026|\r\n" << 1
            << QString() << QStringList();
        // Only agreement 33 is written: its situation fills the field exactly, and '777' is
        // contract 4's.
        QTest::newRow("ContratoXConvenioSIT: agreements with a situation")
            << "ContratoXConvenioSIT" << kConvenios << k1 + "123456789|\r\n" << 1 << QString() << QStringList();
        // The April contract amended in March is there; its supplier without
        // a document and its signer, whose CPF the register knows only as a
        // company's, are reported; so is the person supplier.
        QTest::newRow("ParteContrato: every party of the contracts signed or amended in the month")
            << "ParteContrato" << kContratos
            << k1 + kAlfa + "\r\n" + k1 + "2|2|11144477735|\r\n" + k1 + "2|3|76810527000143|\r\n" + k1 +
                   "3|2|52998224725|\r\n" + k1 + "4|2|52998224725|\r\n" + k1 + "5|2|52998224725|\r\n" + k2 +
                   "1|2|12345678909|\r\n" + k2 + "3|2|52998224725|\r\n" + k2 + "5|2|52998224725|\r\n" +
                   "1234567|" + kContrato6 + "1|||\r\n" + "1234567|" + kContrato6 + "3|2|52998224725|\r\n" +
                   "1234567|" + kContrato6 + "4|2|12345678909|\r\n" + "1234567|" + kContrato6 + "5|2|52998224725|\r\n"
            << 0 << "ParteContrato"
            << QStringList{"7|" + kSemPessoa + "|" + parte("2", "12345678909"), "10|" + kSemPessoa + "|" + parte("6", ""),
                           "12|" + kSemPessoa + "|" + parte("6", "12345678909")};
        // Contracts 6 and 7 were signed in another month, so only 1 and 2 appear. Contract 2's
        // null value is written as thirteen zeros.
        QTest::newRow("ValorContratado: contracts with a supplier; no value is 0")
            << "ValorContratado" << kContratos
            << k1 + kAlfa + "0000000850000.00|\r\n" + k2 + "1|2|12345678909|0000000000000.00|\r\n" << 1 << QString()
            << QStringList();
        // Contract 4 is written even though its year is the previous one, because its signature
        // falls in the month. Its line carries that year, and it comes before contract 1's two
        // code groups.
        QTest::newRow("RecursoOrcamentarioContrato: allocations summed per code, by the year signed")
            << "RecursoOrcamentarioContrato" << kDotacoes
            << QByteArray("1234567|1|1|5|2025|46523015000135|110|3|3|90|30|00|00|2026|02|001|04|122|0001|2001|2026|"
                          "0000000000250.00|\r\n") +
                   k1 + "110|4|4|90|51|00|00|2026|03|001|10|301|0010|1010|2026|0000000001000.00|\r\n" + k1 +
                   "220|3|3|90|39|01|02|2026|03|000|04|122|0001|2001|2026|0000000000000.00|\r\n"
            << 1 << QString() << QStringList();
        // Tender 31 is the chamber's (EMPRESA 2), so the chamber's court code and process 12 are
        // written, with modality 6 for the auction. The public call of tender 32 has no court
        // modality and leaves that field empty.
        QTest::newRow("ContratoXLicitacao: the tender's entity, process and modality")
            << "ContratoXLicitacao" << kLicitacoes
            << k1 + "7654321|12|2026|6|\r\n" + k2 + "1234567|3|2026||\r\n" << 1 << QString() << QStringList();
        // The amendment number comes from the term: '1/2026' gives 1 and '2' gives 2. The February
        // amendment and the chamber's are left out, and contract 7's is written although it has no
        // supplier.
        QTest::newRow("NumeroAditivoContrato: every amendment of the month, with or without supplier")
            << "NumeroAditivoContrato" << kContratos
            << "1234567|1|2026|" + kContrato1 + "\r\n1234567|2|2026|" + kContrato1 + "\r\n1234567|3|2026|" + kContrato6 +
                   "\r\n1234567|4|2026|" + kContrato6 + "\r\n1234567|1|2026|" + kContrato7 + "\r\n"
            << 1 << QString() << QStringList();
        QTest::newRow("AditivoContrato: term and value gives two lines; no supplier's document is reported")
            << "AditivoContrato" << kContratos
            << "1234567|1|2026|1|5|" + kContrato1 + kAlfa + "2026-03-28|\r\n" + "1234567|1|2026|4|2|" + kContrato1 +
                   kAlfa + "2026-03-28|\r\n" + "1234567|2|2026|4|6|" + kContrato1 + kAlfa + "2026-03-30|\r\n" +
                   "1234567|3|2026|99|99|" + kContrato6 + "1|||2026-03-18|\r\n" + "1234567|4|2026|4|11|" + kContrato6 +
                   "1|||2026-03-19|\r\n"
            << 0 << "AditivoContrato"
            << QStringList{"4|" + kSemAssinante + "|" + cadastro("6"), "5|" + kSemAssinante + "|" + cadastro("6")};
        // The updated value accumulates over the contract: 850000 + 1000 = 851000, then 851000 −
        // 500 = 849500. The readjustment's null value is written as zero and leaves contract 6 at
        // 2000. Findings go to AditivoContrato's log.
        QTest::newRow("AditivoValorContrato: value and updated value, under the amendment check's name")
            << "AditivoValorContrato" << kContratos
            << "1234567|1|2026|4|2|" + kContrato1 + kAlfa + "0000000001000.00|0000000851000.00|\r\n" +
                   "1234567|2|2026|4|2|" + kContrato1 + kAlfa + "-000000000500.00|0000000849500.00|\r\n" +
                   "1234567|4|2026|4|11|" + kContrato6 + "1|||0000000000000.00|0000000002000.00|\r\n"
            << 0 << "AditivoContrato" << QStringList{"3|" + kSemAssinante + "|" + cadastro("6")};
        // Contract 7's term amendment has no supplier, so only contract 1's is written. Its
        // 300-character description is cut to 250.
        QTest::newRow("AditivoPrazoContrato: term amendments with a supplier, the description cut")
            << "AditivoPrazoContrato" << kContratos
            << "1234567|1|2026|1|5|" + kContrato1 + kAlfa + "2027-06-30|" + QByteArray(250, 'D') + "|\r\n" << 1
            << QString() << QStringList();
        // Ç is expected as the single byte \xc7; the finding goes to the AditivoContrato log.
        QTest::newRow("OutroAditivoContrato: other amendments")
            << "OutroAditivoContrato" << kContratos
            << "1234567|3|2026|99|99|" + kContrato6 + "1|||MUDAN\xc7" "A DO LOCAL DE ENTREGA|\r\n" << 0
            << "AditivoContrato" << QStringList{"1|" + kSemAssinante + "|" + cadastro("6")};
        QTest::newRow("PublicacaoContrato: a contract without its organ is reported")
            << "PublicacaoContrato" << kContratos << k1 + "1234|2026-03-12|\r\n" + k2 + "||\r\n" << 0
            << "PublicacaoContrato"
            << QStringList{"2|Contrato não possui o Órgão Oficial informado.|" + cadastro("2")};
        QTest::newRow("PublicacaoAditivoContrato: every amendment; one without its organ is reported")
            << "PublicacaoAditivoContrato" << kContratos
            << "1234567|1|2026|" + kContrato1 + "55|2026-03-29|\r\n" + "1234567|2|2026|" + kContrato1 + "||\r\n" +
                   "1234567|3|2026|" + kContrato6 + "55|2026-03-20|\r\n" + "1234567|4|2026|" + kContrato6 +
                   "55|2026-03-20|\r\n" + "1234567|1|2026|" + kContrato7 + "56|2026-03-16|\r\n"
            << 0 << "PublicacaoAditivoContrato"
            << QStringList{"2|Aditivo de Contrato não possui o Órgão Oficial informado.|MÓDULO CONTAS - CADASTRO DE "
                           "CONTRATOS - ABA ADITAMENTOS \r (CONTRATO Nº 1)"};
    }
    // Runs the layout on its fixture and hands the row's expected bytes, status, log file and log
    // lines to confere, under the module name Contratos.
    void eachLayoutWritesItsExactLines()
    {
        QFETCH(QString, layout);
        QFETCH(QString, fixture);
        QFETCH(QByteArray, esperado);
        QFETCH(int, status);
        QFETCH(QString, arquivoLog);
        QFETCH(QStringList, log);

        MundoExportacao m(fixture);
        m.seleciona(layout);
        m.gera(layout);
        m.confere(layout, esperado, status, QStringLiteral("Contratos"), log, arquivoLog);
    }

    // The contracts of 2012 and before are written without the number
    // check; from 2013 on an empty number is reported (and only that).
    void contractNumberCheckedFrom2013_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("2012") << "2012" << QStringList();
        QTest::newRow("2013") << "2013"
                              << QStringList{"1|O Número Detalhado do Contrato não pode ser vazio.|" + cadastro("20")};
    }
    void contractNumberCheckedFrom2013()
    {
        QFETCH(QString, ano);
        QFETCH(QStringList, log);
        // A contract dated in the row's year whose number is a single blank, valued 10 and with
        // every optional column null.
        MundoExportacao m(kBase + kColunasContrato + "(20, 1, ' ', " + ano + ", NULL, '" + ano +
                          "-03-02', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 10, NULL, NULL, NULL, "
                          "NULL);");
        // MEXER takes the row's year as well, so each row runs a single year end to end.
        DM_TCE->MEXER = ano;
        m.seleciona("Contrato");
        m.gera("Contrato");
        // The line is identical in both years; only the log differs. The blank number is written
        // empty, the null flags as N|N, and the null guarantee as 99 with an empty description.
        // The value 10 becomes 0000000000010.00.
        QCOMPARE(m.conteudo("Contrato.txt"),
                 "1234567|1|1||" + ano.toLatin1() + "|46523015000135|" + ano.toLatin1() +
                     "-03-02||||||N|N||3||99||0000000000010.00|\r\n");
        QCOMPARE(orvtest::linhasDoLog("Contrato"), log);
    }

    // Each row feeds one check function a one-row dataset with just the columns it reads, so no
    // query or file is involved.
    void recordChecks_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QVariantList>("linha");
        QTest::addColumn<QStringList>("log");
        const QStringList contrato = {"CONTRATONUM", "CODIGO"};
        QTest::newRow("contract number") << "Contrato" << contrato << QVariantList{"15", "3"} << QStringList();
        // A number made only of blanks counts as empty.
        QTest::newRow("contract number of blanks")
            << "Contrato" << contrato << QVariantList{"  ", "3"}
            << QStringList{"1|O Número Detalhado do Contrato não pode ser vazio.|" + cadastro("3")};
        // The slash is what is reported; a plain number such as '15' passes.
        QTest::newRow("contract number with a slash")
            << "Contrato" << contrato << QVariantList{" 15/2026 ", "3"}
            << QStringList{"1|O Número Detalhado do Contrato possui caracter inválido.|" + cadastro("3")};
        const QStringList aditivo = {"DOC_RESP", "CODIGO"};
        QTest::newRow("amendment with its signer") << "AditivoContrato" << aditivo << QVariantList{"52998224725", "3"}
                                                   << QStringList();
        // A single blank counts as no signer.
        QTest::newRow("amendment without") << "AditivoContrato" << aditivo << QVariantList{" ", "3"}
                                           << QStringList{"1|" + kSemAssinante + "|" + cadastro("3")};
        const QStringList parteContrato = {"TIPODOC_RESP", "DOC_RESP", "CODIGO"};
        // The register holds this CPF with punctuation, and the row gives bare digits yet passes,
        // so the lookup compares without punctuation.
        QTest::newRow("party in the register, punctuated there")
            << "ParteContrato" << parteContrato << QVariantList{"2", "52998224725", "3"} << QStringList();
        // The register holds this company's number only under type 3, so type 2 with that number
        // fails: type and number must match in the same entry.
        QTest::newRow("party whose type and number are in different rows")
            << "ParteContrato" << parteContrato << QVariantList{"2", "11444777000161", "3"}
            << QStringList{"1|" + kSemPessoa + "|" + parte("3", "11444777000161")};
        // An empty party is reported, and its location shows an empty document.
        QTest::newRow("party without a document")
            << "ParteContrato" << parteContrato << QVariantList{"", "", "3"} << QStringList{"1|" + kSemPessoa + "|" + parte("3", "")};
        const QStringList publicacao = {"CDORGAOOFICIAL", "CODIGO"};
        QTest::newRow("contract publication") << "PublicacaoContrato" << publicacao << QVariantList{"12", "3"}
                                              << QStringList();
        QTest::newRow("contract publication without organ")
            << "PublicacaoContrato" << publicacao << QVariantList{"", "3"}
            << QStringList{"1|Contrato não possui o Órgão Oficial informado.|" + cadastro("3")};
        QTest::newRow("amendment publication") << "PublicacaoAditivoContrato" << publicacao << QVariantList{"12", "3"}
                                               << QStringList();
        // A single blank organ is reported like an empty one.
        QTest::newRow("amendment publication without organ")
            << "PublicacaoAditivoContrato" << publicacao << QVariantList{" ", "3"}
            << QStringList{"1|Aditivo de Contrato não possui o Órgão Oficial informado.|MÓDULO CONTAS - CADASTRO DE "
                           "CONTRATOS - ABA ADITAMENTOS \r (CONTRATO Nº 3)"};
    }
    // Only ParteContrato_MSG receives the persons register filled below. Any check name not
    // matched earlier falls through to PublicacaoAditivoContrato_MSG.
    void recordChecks()
    {
        QFETCH(QString, check);
        QFETCH(QStringList, colunas);
        QFETCH(QVariantList, linha);
        QFETCH(QStringList, log);
        MundoExportacao m;
        TClientDataSet ds;
        orvtest::umaLinha(ds, colunas, linha);
        CadastroPessoas pessoas;
        pessoas.inclui("2", "529.982.247-25");
        pessoas.inclui("3", "11.444.777/0001-61");
        pessoas.inclui("2", "12345678909");
        bool achou = false;
        if (check == "Contrato")
            achou = Contrato_MSG(ds);
        else if (check == "AditivoContrato")
            achou = AditivoContrato_MSG(ds);
        else if (check == "ParteContrato")
            achou = ParteContrato_MSG(ds, pessoas);
        else if (check == "PublicacaoContrato")
            achou = PublicacaoContrato_MSG(ds);
        else
            achou = PublicacaoAditivoContrato_MSG(ds);
        // Checks the check's return value and its log lines against the row, under the check's
        // name.
        orvtest::confereAchados(achou, check, log);
    }

    // The demo town hall in January through the run as the dialog makes
    // it: every file written in the module's order, nothing found, the
    // archive made.
    void demoRunIsClean()
    {
        QString demo;
        // The demo scripts are concatenated in this order into a single fixture.
        for (const char *f : {"drav", "drav_cadastros", "drav_tesouraria", "drav_planejamento", "drav_licitacoes",
                              "drav_patrimonio", "drav_contabil", "drav_obras", "drav_contratos"})
            demo += orvtest::dbScript(QStringLiteral("demo/%1.sql").arg(QLatin1String(f)));
        MundoExportacao m(demo);
        const std::vector<LayoutDescrito> &layouts = moduloExportacao("GERA_CONTRATOS").layouts;
        ParametrosExecucao p;
        p.entidade = "001";
        p.mes = 1;
        p.pasta = m.saida;
        for (const LayoutDescrito &l : layouts)
            p.selecao.emplace_back(l.nome, true);
        // IniciaExecucao must report Pronta before Executa is called.
        QCOMPARE(m.g->IniciaExecucao(p), InicioExecucao::Pronta);
        // Only the contracts dispatcher is left, so the run writes this module's files and nothing
        // else.
        m.g->Dispatchers = {[](TDmGerar &g) { g.GERA_CONTRATOS(); }};
        m.g->Executa();
        // An empty name means no log at all may hold a line.
        QCOMPARE(orvtest::linhasDoLog(""), QStringList());
        // conclui comes after Executa; the run must end Concluida with its archive on disk.
        const FimExecucao fim = m.conclui();
        QCOMPARE(fim.situacao, FimExecucao::Concluida);
        QVERIFY(QFile::exists(fim.arquivoZip));

        // These four layouts find nothing in the demo and are expected with status 2; every other
        // layout is expected with 1.
        const QSet<QString> vazios = {"AditivoCessaoContrato", "AditivoSubContratacao", "AditivoRescisaoContrato",
                                      "AditivoRedimensionamentoContrato"};
        QStringList esperados, lista;
        // The list is built in the module's layout order, and the QCOMPARE below is
        // order-sensitive, so CdsArquivos must list the files in that same order.
        for (const LayoutDescrito &l : layouts)
            esperados << l.nome + ".txt=" + (vazios.contains(l.nome) ? "2" : "1");
        TClientDataSet &a = m.g->CdsArquivos;
        for (a.First(); !a.Eof(); a.Next())
            lista << a.FieldByName("ARQUIVO")->AsString() + "=" + a.FieldByName("STATUS")->AsString();
        QCOMPARE(lista, esperados);
        // The demo entity's court code is 4125. Its kind-98 amendment splits into two lines here
        // too, 1|5 and 4|2.
        QCOMPARE(m.conteudo("AditivoContrato.txt"),
                 QByteArray("4125|1|2026|1|5|1|1|4|2026|46523015000135|1|3|11444777000161|2026-01-28|\r\n"
                            "4125|1|2026|4|2|1|1|4|2026|46523015000135|1|3|11444777000161|2026-01-28|\r\n"
                            "4125|1|2026|4|5|2|1|12|2026|46523015000135|1|3|76810527000143|2026-01-29|\r\n"
                            "4125|2|2026|99|99|2|1|12|2026|46523015000135|1|3|76810527000143|2026-01-30|\r\n"));
        QCOMPARE(m.conteudo("RecursoOrcamentarioContrato.txt"),
                 QByteArray("4125|2|1|12|2026|46523015000135|103|3|3|90|39|00|00|2026|02|001|04|122|0001|2001|2026|"
                            "0000000018000.00|\r\n"
                            "4125|1|1|4|2026|46523015000135|104|4|4|90|51|00|00|2026|03|001|10|301|0010|1010|2026|"
                            "0000001250000.00|\r\n"));
        // The contracts error log file is expected in the data folder even though nothing was
        // found.
        QVERIFY(QFile::exists(m.dados + "ERROLOG_CTR.XML"));
    }
};
ORV_TEST(TestContratos)
#include "tst_contratos.moc"
