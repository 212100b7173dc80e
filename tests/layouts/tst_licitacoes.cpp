/*
 * Checks the tender export layouts against one SQL fixture of two entities, suppliers, tenders,
 * sessions, proposals, publications, partners, budget lines and committees. Each row of the main
 * table test builds an export world from that fixture plus an optional extra statement, sets the
 * re-sending flag and the selected tender list, selects and generates one layout, then compares
 * the file's bytes, its status and the findings logged against it. Other tests feed one-row
 * datasets to the record checks, run the batch scan used by the inconsistency check, run the
 * opening remittance, and drive a whole demo run from selection to archive. kLicitacoes and
 * kListadas are shared by every world built here, and findings are matched as "line|message|where"
 * strings.
 */
#include "common/TestRegistry.h"
#include "fixtures/LogTeste.h"
#include "fixtures/MundoExportacao.h"
#include "validation/MsgLicitacoes.h"

#include <QTest>

namespace {
// The town hall (1234567) and the chamber (7654321). Tenders of the town
// hall: an auction and an invitation of March (held late on the month's
// last day: the date of realisation holds a time of day), a price taking of
// January sent this month (listed), a discarded waiver of March and an
// auction of the year before; an open competition of the chamber in March,
// listed too.
const QString kLicitacoes = QStringLiteral(
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '1234567');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '7654321');"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (10, 'ALFA LTDA', 1, '11.444.777/0001-61');"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (20, 'JOÃO D''ÁVILA', 2, '529.982.247-25');"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (30, 'BETA ME', 1, '76.810.527/0001-43');"
    "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (40, 'ANA SÓCIA', 2, '123.456.789-09');"
    "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, EMPRESA, ANO, LICIT, DATAE, DTREAL, DTENV, DTHOM, COMP, MOTIVO, "
    "ENVIOTCE, REGISTROPRECO, EXECUCAO_OBRA, PRAZOEX, DISCR9) VALUES ('000001/26', 10, 10, 1, '2026', 'PREGÃO PRESENCIAL', "
    "'2026-03-05', '2026-03-20', '2026-04-20', '2026-03-25', '2', NULL, NULL, 'N', NULL, 30, 'PAGAMENTO EM 30 DIAS');"
    "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, EMPRESA, ANO, LICIT, DATAE, DTREAL, COMP, MOTIVO, REGISTROPRECO, "
    "EXECUCAO_OBRA, PRAZOEX) VALUES ('000031/26', 11, 11, 1, '2026', 'CONVITE', '2026-03-10', '2026-03-31 23:40:00', "
    "'4', 'REVOGADA POR INTERESSE PÚBLICO', 'S', 3, 10);"
    "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, EMPRESA, ANO, LICIT, DATAE, DTREAL, DTHOM, COMP, ENVIOTCE, "
    "REGISTROPRECO, PRAZOEX) VALUES ('000032/26', 5, 5, 1, '2026', 'TOMADA DE PREÇOS', '2026-01-12', '2026-02-10', "
    "'2026-02-20', '0', '03', 'N', 60);"
    "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, EMPRESA, ANO, LICIT, DATAE, DTREAL, COMP, ENVIOTCE, REGISTROPRECO, "
    "PRAZOEX) VALUES ('000033/26', 12, 12, 2, '2026', 'CONCORRÊNCIA', '2026-03-08', '2026-03-28', '0', '03', 'N', 90);"
    "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, EMPRESA, ANO, LICIT, DATAE, DTREAL, COMP, MOTIVO, REGISTROPRECO, "
    "PRAZOEX) VALUES ('000034/26', 13, 13, 1, '2026', 'DISPENSA', '2026-03-09', '2026-03-09', '-1', 'ITEM EM DUPLICIDADE', "
    "'S', 5);"
    "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, EMPRESA, ANO, LICIT, DATAE, DTREAL, COMP, ENVIOTCE, REGISTROPRECO, "
    "PRAZOEX) VALUES ('000035/25', 14, 14, 1, '2025', 'PREGÃO ELETRÔNICO', '2025-03-05', '2025-03-20', '3', '00', 'N', 30);"
    // Bidding sessions and participants: the auction's first session is
    // not its latest.
    "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES ('10', 1);"
    "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES ('10', 2);"
    "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES ('11', 1);"
    "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES ('5', 1);"
    "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES ('12', 1);"
    "INSERT INTO PROLICS (NUMLIC, CODIF, SESSAO, STATUS, HABILITADO) VALUES ('10', 10, 1, 'A', 'S');"
    "INSERT INTO PROLICS (NUMLIC, CODIF, SESSAO, STATUS, HABILITADO) VALUES ('10', 20, 2, 'A', 'S');"
    "INSERT INTO PROLICS (NUMLIC, CODIF, SESSAO, STATUS, HABILITADO) VALUES ('10', 30, 2, 'A', 'N');"
    "INSERT INTO PROLICS (NUMLIC, CODIF, SESSAO, STATUS, HABILITADO) VALUES ('11', 10, 1, 'A', 'S');"
    "INSERT INTO PROLICS (NUMLIC, CODIF, SESSAO, STATUS, HABILITADO) VALUES ('11', 20, 1, 'N', 'S');"
    "INSERT INTO PROLICS (NUMLIC, CODIF, SESSAO, STATUS, HABILITADO) VALUES ('5', 30, 1, 'I', 'S');"
    "INSERT INTO PROLICS (NUMLIC, CODIF, SESSAO, STATUS, HABILITADO) VALUES ('12', 10, 1, 'A', 'S');"
    "INSERT INTO CADPRO_PROPOSTA (NUMLIC, CODIF, SESSAO, STATUS) VALUES ('10', 20, 2, 'C');"
    // Products, one without a unit; items with and without budget line.
    "INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO, TCEMT_COD) VALUES ('UN', 'UNIDADE', '1');"
    "INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO, TCEMT_COD) VALUES ('RS', 'RESMA', '13');"
    "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P1', 'PAPEL A4, RESMA', 'RS');"
    "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P2', 'CANETA AZUL', 'UN');"
    "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P3', 'SERVIÇO DE PAVIMENTAÇÃO', NULL);"
    "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC, FICHA) VALUES ('10', 1, 'P1', NULL, 7);"
    "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC, FICHA) VALUES ('10', 2, 'P2', '2', 7);"
    "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC, FICHA) VALUES ('11', 1, 'P1', NULL, NULL);"
    "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC, FICHA) VALUES ('5', 1, 'P3', '1', 8);"
    "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC, FICHA) VALUES ('12', 1, 'P1', NULL, 7);"
    "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC, FICHA) VALUES ('13', 1, 'P1', NULL, 7);"
    // Proposals: the auction's item 1 with a winner, a second place and a
    // proposal of the earlier session; item 2 a single one without
    // quantity; the invitation's unclassified; the disqualified
    // participant's winner without quantity; the chamber's.
    "INSERT INTO CADPRO (NUMLIC, CODIF, ITEMORCPED, CADPRO, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
    "VALUES ('10', 20, 1, 'P1', 12.347, 25.50, 314.85, 1, 'C');"
    "INSERT INTO CADPRO (NUMLIC, CODIF, ITEMORCPED, CADPRO, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
    "VALUES ('10', 30, 1, 'P1', 12.347, 27.90, 344.48, 2, 'C');"
    "INSERT INTO CADPRO (NUMLIC, CODIF, ITEMORCPED, CADPRO, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
    "VALUES ('10', 10, 1, 'P1', 12, 20.00, 240.00, 3, 'C');"
    "INSERT INTO CADPRO (NUMLIC, CODIF, ITEMORCPED, CADPRO, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
    "VALUES ('10', 20, 2, 'P2', 0, 1.50, 1.50, 1, 'C');"
    "INSERT INTO CADPRO (NUMLIC, CODIF, ITEMORCPED, CADPRO, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
    "VALUES ('11', 10, 1, 'P1', 5, 30.00, 150.00, 0, 'C');"
    "INSERT INTO CADPRO (NUMLIC, CODIF, ITEMORCPED, CADPRO, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
    "VALUES ('5', 30, 1, 'P3', NULL, 1000.00, 1000.00, 1, 'C');"
    "INSERT INTO CADPRO (NUMLIC, CODIF, ITEMORCPED, CADPRO, QUAN1, VAUN1, VATO1, SUBEM, STATUS) "
    "VALUES ('12', 10, 1, 'P1', 1, 9.99, 9.99, 1, 'C');"
    // Opinions: two sessions of the auction; the price taking has none.
    "INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECER, PARECERDT, PARECERRESPDOC) "
    "VALUES ('10', 1, 1, 'T', '2026-03-18', '529.982.247-25');"
    "INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECER, PARECERDT, PARECERRESPDOC) "
    "VALUES ('10', 2, 1, 'J', '2026-03-19', '123.456.789-09');"
    "INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECER, PARECERDT, PARECERRESPDOC) "
    "VALUES ('11', 1, 1, 'E', '2026-03-14', '111.444.777-35');"
    "INSERT INTO PARECERLIC (NUMLIC, SESSAO, CODPARECER, PARECER, PARECERDT, PARECERRESPDOC) "
    "VALUES ('13', 1, 1, 'D', '2026-03-09', '529.982.247-25');"
    "INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES ('13', 1);"
    // Publications: by an official organ, by a supplier, with neither
    // publisher nor date, on the notice board, by an organ of type 4.
    "INSERT INTO PR_ORGAOOFICIAL (CODIGO, IDPESSOA, CODIF, TIPOORGAO) VALUES (77, '1234567', 10, 1);"
    "INSERT INTO PR_ORGAOOFICIAL (CODIGO, IDPESSOA, CODIF, TIPOORGAO) VALUES (78, '1234567', 30, 4);"
    "INSERT INTO PR_ORGAOOFICIAL (CODIGO, IDPESSOA, CODIF, TIPOORGAO, DTBAIXA) VALUES (79, '1234567', 20, 1, '2025-12-31');"
    "INSERT INTO PUBLICLIC (NUMLIC, CODIF, TIPOPUBL, DTPUB) VALUES ('10', 10, 'JORNAL', '2026-03-06');"
    "INSERT INTO PUBLICLIC (NUMLIC, CODIF, TIPOPUBL, DTPUB) VALUES ('10', 20, 'DIÁRIO OFICIAL', '2026-03-07');"
    "INSERT INTO PUBLICLIC (NUMLIC, CODIF, TIPOPUBL, DTPUB) VALUES ('11', NULL, 'JORNAL', NULL);"
    "INSERT INTO PUBLICLIC (NUMLIC, CODIF, TIPOPUBL, DTPUB, NOMPUBL) "
    "VALUES ('11', NULL, 'Quadro de avisos', '2026-03-11', 'MURAL DA PREFEITURA');"
    "INSERT INTO PUBLICLIC (NUMLIC, CODIF, TIPOPUBL, DTPUB) VALUES ('12', 20, 'JORNAL', '2026-03-09');"
    "INSERT INTO PUBLICLIC (NUMLIC, CODIF, TIPOPUBL, DTPUB) VALUES ('5', 30, 'JORNAL', '2026-01-13');"
    // Partners: a person of two companies, a company as its own partner,
    // a partner without a supplier row.
    "INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, DT_JUNTACOMER, NUMREGISTRO, TIPOREGISTRO, CARGOSOCIO) "
    "VALUES (30, 40, '2020-05-04', '41200012345', 1, 5);"
    "INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, DT_JUNTACOMER, NUMREGISTRO, TIPOREGISTRO, CARGOSOCIO) "
    "VALUES (30, 30, '2020-05-04', '1', 1, 5);"
    "INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, DT_JUNTACOMER, NUMREGISTRO, TIPOREGISTRO, CARGOSOCIO) "
    "VALUES (20, 99, '2020-05-04', '1', 1, 5);"
    "INSERT INTO DESFOR_SOCIOS (CODIF, CODIF_SOCIO, DT_JUNTACOMER, NUMREGISTRO, TIPOREGISTRO, CARGOSOCIO) "
    "VALUES (10, 40, '2019-01-02', '4120009', 2, 49);"
    // Budget lines and the agreement of application code 103.
    "INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
    "MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO) VALUES (7, '02', '02', '01', 1, '10', '301', '0010', '2001', '3', '3', "
    "'90', '30', 1, 103);"
    "INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
    "MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO) VALUES (8, '02', '03', '01', 1, '12', '361', '0020', '2010', '4', '4', "
    "'90', '52', 1, 104);"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCULADO) VALUES (103, 1, 'S');"
    "INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCULADO) VALUES (104, 1, 'N');"
    "INSERT INTO CADCONV (EMPRESA, SEQ_ORDCRO, VINGRUPO, VINCODIGO, CONVENIO) VALUES (1, 55, 1, 103, '123/2025');"
    "INSERT INTO CADCONV (EMPRESA, SEQ_ORDCRO, VINGRUPO, VINCODIGO, CONVENIO) VALUES (1, 56, 1, 104, '9/2025');"
    // Certificates: of the month, without a court type, of another month.
    "INSERT INTO DESFORCRC (CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) "
    "VALUES (10, '1', 'CND-2026/0001', '2026-03-02', '2026-08-29');"
    "INSERT INTO DESFORCRC (CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) "
    "VALUES (20, NULL, 'SEM TIPO', '2026-03-03', '2026-08-29');"
    "INSERT INTO DESFORCRC (CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) "
    "VALUES (30, '5', 'CRF 99', '2026-02-02', '2026-05-01');"
    // Committees: the auction's with its designation act, the
    // invitation's without; a member without a name.
    "INSERT INTO COMISSAO (CODCOMISS) VALUES (1);"
    "INSERT INTO COMISSAO (CODCOMISS) VALUES (2);"
    "INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES ('10', 2);"
    "INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES ('11', 1);"
    "INSERT INTO MEMBROS (CODCOMISS, NOME, CPF, CARGO, CARGOTP) "
    "VALUES (2, 'CARLOS', '987.654.321-00', 'PREGOEIRO - PRESIDENTE', 'SERVIDOR EFETIVO');"
    "INSERT INTO MEMBROS (CODCOMISS, NOME, CPF, CARGO, CARGOTP) "
    "VALUES (2, 'DÉBORA', '321.654.987-91', 'MEMBRO', 'Outra forma');"
    "INSERT INTO MEMBROS (CODCOMISS, NOME, CPF, CARGO, CARGOTP) "
    "VALUES (1, 'EDUARDO', '111.444.777-35', 'SECRETÁRIO', 'CARGO COMISSIONADO');"
    "INSERT INTO MEMBROS (CODCOMISS, NOME, CPF, CARGO, CARGOTP) VALUES (1, NULL, '1', 'MEMBRO', 'OUTRA');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (300, 2, 'COMISSAO', 'N', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, TB, ESCOPO_COD, EXCLUIDO_VESPRA, ANOINICIAL) "
    "VALUES (570, 'CAD_LEISDIVERSAS', 57, 'N', '2026');");

// Listed: the January price taking, the March auction and the chamber's
// competition.
const QStringList kListadas = {"5", "10", "12"};

// One zeroed money field, of thirteen integer digits, a point and two decimals. It is the width
// every value column of MapaEditalLicitacao takes, e.g. 25.50 is written as 0000000000025.50.
const QByteArray kZero = "0000000000000.00";

// Builds a one-record dataset for the record checks, with one field per name in colunas and the
// values in the same order, so valores must have as many entries as colunas.
void umaLinha(TClientDataSet &ds, const QStringList &colunas, const QVariantList &valores)
{
    // Names starting with DT become date fields, except DTPUB and DTREAL, which stay 40-character
    // strings. That lets rows pass "" or "01/03/2026" for them, while DTEDITAL, DTABERTURA and
    // DT_JUNTACOMER take QDate or a null QVariant.
    for (const QString &c : colunas)
        ds.FieldDefs.Add(c, c.startsWith("DT") && c != "DTPUB" && c != "DTREAL" ? ftDate : ftString, 40);
    // Fields must be defined before CreateDataSet. After the append the cursor is put back on the
    // first record, so the check functions read the only record as the current one.
    ds.CreateDataSet();
    ds.AppendRecord(valores);
    ds.First();
}

// Builds the tender suffix of a finding, with its leading space, e.g. ref("7", "CONVITE") gives "
// (LICITAÇÃO Nº 7 MODALIDADE CONVITE)". The VencedorLicitacao message splits this suffix with a
// carriage return, so those rows spell it out by hand.
QString ref(const QString &proclic, const QString &licit)
{
    return " (LICITAÇÃO Nº " + proclic + " MODALIDADE " + licit + ")";
}
}  // namespace

// Each private slot is one test, and each slot ending in _data supplies the rows for the slot of
// the same name without that suffix.
class TestLicitacoes : public QObject {
    Q_OBJECT
private slots:
    // Every layout in March, in a monthly run (with three listed tenders:
    // one of January, an auction of March and one of the chamber) and in a
    // tender re-sending run of the same list: the lines written by hand
    // from the field tables, the file's status and the findings.
    void eachLayoutWritesItsExactLinesStatusAndFindings_data()
    {
        // The first three columns are set here. The helper's columns must follow as esperado,
        // status and log, in that order, since every row streams a byte array, an int and a string
        // list after extra, and the test fetches them by those names.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("reenvio");
        QTest::addColumn<QString>("extra");
        orvtest::colunasDoArquivo();

        // Two lines of tender 10, the March auction. Item 1 has quantity 12.347 with three
        // decimals and unit 13 from the RS unit's court code. The winner is the proposal ranked
        // first (25.50, total 314.85), not the cheaper session-1 proposal at 20.00, and it is
        // followed by the highest proposal (27.90, 344.48). Item 2 has a single proposal with zero
        // quantity, so 0000000000.000 is written and all four values are 1.50. The deadline of 30
        // days is padded to 030.
        const QByteArray mapaT1 = "1234567|10|2026|6|000000001|000000001|0000000012.347|13|0000000000025.50|"
                                  "0000000000314.85|0000000000027.90|0000000000344.48|999|99999|PAPEL A4, RESMA|"
                                  "PAGAMENTO EM 30 DIAS|030|2|\r\n"
                                  "1234567|10|2026|6|000000002|000000002|0000000000.000|1|0000000000001.50|"
                                  "0000000000001.50|0000000000001.50|0000000000001.50|999|99999|CANETA AZUL|"
                                  "PAGAMENTO EM 30 DIAS|030|2|\r\n";
        // Four zeroed value fields joined by bars, for items with no ranked proposal, e.g. the
        // invitation's unranked one and the tenders without any proposal.
        const QByteArray zeros = kZero + '|' + kZero + '|' + kZero + '|' + kZero;
        // Tender 5's service item. Its product has no unit, so the unit field is empty and the
        // ERRO 891 finding falls on this line. Its NULL quantity is written as zeros, and the
        // deadline of 60 days becomes 060.
        const QByteArray mapaT3 = "1234567|5|2026|2|000000001|000000001|0000000000.000||" + zeros +
                                  "|999|99999|SERVI\xc7O DE PAVIMENTA\xc7\xc3O||060|2|\r\n";

        QTest::newRow("SituacaoLicitacao: the month's and the listed, not the chamber's")
            << "SituacaoLicitacao" << false << QString()
            << QByteArray("1234567|10|2026|6|1|2|52998224725|2026-03-20||\r\n"
                          "1234567|11|2026|1|2|2|11144477735|2026-03-31|REVOGADA POR INTERESSE P\xda" "BLICO|\r\n"
                          "1234567|5|2026|2|1|2||2026-02-10||\r\n"
                          "1234567|13|2026|7|1|2|52998224725|2026-03-09|ITEM EM DUPLICIDADE|\r\n")
            << 0
            << QStringList{"3|Campo Documento do Responsável (Parecer da Licitação) não foi informado.|MÓDULO COMPRAS - "
                           "CADASTRO DE PARECER DE LICITAÇÃO \r" + ref("000032/26", "TOMADA DE PREÇOS")};
        QTest::newRow("SituacaoLicitacao: re-sending writes the listed")
            << "SituacaoLicitacao" << true << QString()
            << QByteArray("1234567|10|2026|6|1|2|52998224725|2026-03-20||\r\n"
                          "1234567|5|2026|2|1|2||2026-02-10||\r\n")
            << 0
            << QStringList{"2|Campo Documento do Responsável (Parecer da Licitação) não foi informado.|MÓDULO COMPRAS - "
                           "CADASTRO DE PARECER DE LICITAÇÃO \r" + ref("000032/26", "TOMADA DE PREÇOS")};
        // Discards are written even in re-sending and with 13 not listed. The field after the
        // modality is the code of the PR_LEIATO row whose TB is CAD_LEISDIVERSAS.
        QTest::newRow("DescarteLicitacao: the month's discarded, with the discard law")
            << "DescarteLicitacao" << true << QString()
            << QByteArray("1234567|13|2026|7|570|ITEM EM DUPLICIDADE|\r\n") << 1 << QStringList();
        // Deleting the law row leaves its field empty. The status is still 1, so a missing law
        // raises no finding.
        QTest::newRow("DescarteLicitacao: a law not found is an empty field")
            << "DescarteLicitacao" << false << QString("DELETE FROM PR_LEIATO WHERE CODIGO = 570;")
            << QByteArray("1234567|13|2026|7||ITEM EM DUPLICIDADE|\r\n") << 1 << QStringList();
        QTest::newRow("LicitacaoXFuncionalProgramatica: an item without budget line")
            << "LicitacaoXFuncionalProgramatica" << false << QString()
            << QByteArray("1234567|11|2026|1|00|000|||||2026|||||00|00|2026|\r\n"
                          "1234567|5|2026|2|03|001|12|361|0020|2010|2026|4|4|90|52|00|00|2026|\r\n"
                          "1234567|10|2026|6|02|001|10|301|0010|2001|2026|3|3|90|30|00|00|2026|\r\n")
            << 0 << QStringList{"1|Licitação sem ficha vinculada.|MÓDULO COMPRAS - CADASTRO DE LICITAÇÃO \r" + ref("000031/26", "CONVITE")};
        // Monthly file in which tender 11's only proposal is unranked, so its values are zeros.
        // Tender 5 is the fourth line and carries the unit finding. Discarded tender 13 is written
        // with zeros and a deadline of 005.
        QTest::newRow("MapaEditalLicitacao: winner and highest, none, an item without unit")
            << "MapaEditalLicitacao" << false << QString()
            << mapaT1 + "1234567|11|2026|1|000000001|000000001|0000000000.000|13|" + zeros +
                   "|999|99999|PAPEL A4, RESMA||010|2|\r\n" + mapaT3 +
                   "1234567|13|2026|7|000000001|000000001|0000000000.000|13|" + zeros +
                   "|999|99999|PAPEL A4, RESMA||005|2|\r\n"
            << 0
            << QStringList{"4|ERRO 891: Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE. "
                           "|MÓDULO COMPRAS - CADASTRO DE UNIDADE DE MEDIDA \r" + ref("000032/26", "TOMADA DE PREÇOS")};
        QTest::newRow("MapaEditalLicitacao: re-sending") << "MapaEditalLicitacao" << true << QString()
                                                         << mapaT1 + mapaT3 << 0
                                                         << QStringList{"3|ERRO 891: Tipo de unidade de medida não "
                                                                        "informado ou não existe na tabela padrão do "
                                                                        "TCE. |MÓDULO COMPRAS - CADASTRO DE UNIDADE DE "
                                                                        "MEDIDA \r" + ref("000032/26", "TOMADA DE PREÇOS")};
        // Shared module part of the three publication findings. Each finding then adds its own
        // hint text.
        const QString pub = "MÓDULO COMPRAS - CADASTRO DE PUBLICAÇÃO DA LICITAÇÃO. \r";
        QTest::newRow("PublicacaoEditalLicitacao: organ, supplier, nothing, organ of type 4")
            << "PublicacaoEditalLicitacao" << false << QString()
            << QByteArray("1234567|10|2026|6|S|77|||2026-03-06|\r\n"
                          "1234567|10|2026|6|S||2|52998224725|2026-03-07|\r\n"
                          "1234567|11|2026|1|S|||||\r\n"
                          "1234567|5|2026|2|N|78|||2026-01-13|\r\n")
            << 0
            << QStringList{"3|Fornecedor ou Tipo de Documento não foi informado.|" + pub +
                               "Verifique se o fornecedor foi informado na licitação ou se o tipo de documento não foi "
                               "informado no cadastro do fornecedor. \r(LICITAÇÃO Nº 000031/26 MODALIDADE CONVITE)",
                           "3|CPF/CNPJ não informado.|" + pub +
                               "Verifique se o fornecedor foi informado na licitação ou se o CNPJ não foi informado no "
                               "cadastro do fornecedor. \r(LICITAÇÃO Nº 000031/26 MODALIDADE CONVITE)",
                           "3|A data de publicação do edital não pode ser vazia.|" + pub +
                               "Verifique a data de publicação no cadastro de publicações. \r(LICITAÇÃO Nº 000031/26 MODALIDADE "
                               "CONVITE)"};
        // Only the notice-board publication of tender 11 goes here, with its date and publisher
        // name.
        QTest::newRow("PublicacaoEditalLicitacaoMural: the notice board")
            << "PublicacaoEditalLicitacaoMural" << false << QString()
            << QByteArray("1234567|11|2026|1|2026-03-11|MURAL DA PREFEITURA|\r\n") << 1 << QStringList();
        // Tender 11 is not listed, so re-sending writes nothing, and the empty file takes status 2
        // with no finding.
        QTest::newRow("PublicacaoEditalLicitacaoMural: re-sending, none listed")
            << "PublicacaoEditalLicitacaoMural" << true << QString() << QByteArray() << 2 << QStringList();
        // Tender 10 writes only its latest session, 2, so supplier 10 of session 1 is dropped.
        // Supplier 30 is written there even though it is not habilitated. Tender 11 drops supplier
        // 20, whose status is N, while tender 5 keeps supplier 30 with status I. Suppliers of
        // CODTIP 1 get document type 3 and those of CODTIP 2 get type 2.
        QTest::newRow("ParticipanteLicitacao: latest session, absent ones out")
            << "ParticipanteLicitacao" << false << QString()
            << QByteArray("1234567|5|2026|2|3|76810527000143|\r\n"
                          "1234567|10|2026|6|2|52998224725|\r\n"
                          "1234567|10|2026|6|3|76810527000143|\r\n"
                          "1234567|11|2026|1|3|11444777000161|\r\n")
            << 1 << QStringList();
        // Only the invitation, tender 11, has invitees, and both participants are written,
        // including the one with status N, each dated with the realisation day without its time.
        QTest::newRow("ConvidadoLicitacao: every invitee")
            << "ConvidadoLicitacao" << false << QString()
            << QByteArray("1234567|11|2026|1|2|52998224725|2026-03-31|\r\n"
                          "1234567|11|2026|1|3|11444777000161|2026-03-31|\r\n")
            << 1 << QStringList();
        // Tender 10 is both of the month and listed, yet each of its participants is written once.
        // Supplier 30 comes out as situation 4, in tender 10 because it is not habilitated and in
        // tender 5 because of its status I. The others come out as 3, and each line is dated with
        // the realisation day.
        QTest::newRow("SituacaoParticipanteLicitacao: a listed auction of the month once")
            << "SituacaoParticipanteLicitacao" << false << QString()
            << QByteArray("1234567|11|2026|1|3|11444777000161|3|2026-03-31|\r\n"
                          "1234567|5|2026|2|3|76810527000143|4|2026-02-10|\r\n"
                          "1234567|10|2026|6|2|52998224725|3|2026-03-20|\r\n"
                          "1234567|10|2026|6|3|76810527000143|4|2026-03-20|\r\n")
            << 1 << QStringList();
        // Re-sending drops tender 11, which is neither listed nor an auction, and keeps tenders 5
        // and 10.
        QTest::newRow("SituacaoParticipanteLicitacao: re-sending, the listed and the month's auctions")
            << "SituacaoParticipanteLicitacao" << true << QString()
            << QByteArray("1234567|5|2026|2|3|76810527000143|4|2026-02-10|\r\n"
                          "1234567|10|2026|6|2|52998224725|3|2026-03-20|\r\n"
                          "1234567|10|2026|6|3|76810527000143|4|2026-03-20|\r\n")
            << 1 << QStringList();
        // Every opinion row is written, with CODPARECER padded to four digits. The observed
        // mappings are T to 1, J to 3, E to 99 and D to 4. Discarded tender 13 is included through
        // its own opinion.
        QTest::newRow("ParecerLicitacao: every session, states 4 to 7 as other")
            << "ParecerLicitacao" << false << QString()
            << QByteArray("1234567|10|2026|6|0001|2|52998224725|1|2026-03-18|\r\n"
                          "1234567|10|2026|6|0001|2|12345678909|3|2026-03-19|\r\n"
                          "1234567|11|2026|1|0001|2|11144477735|99|2026-03-14|\r\n"
                          "1234567|13|2026|7|0001|2|52998224725|4|2026-03-09|\r\n")
            << 1 << QStringList();
        // Supplier 30 as its own partner is left out, and so is supplier 20's partner 99, which
        // has no DESFOR row. The person partner 40 is written once per tender in which its company
        // takes part: for supplier 30 in tenders 5 and 10, and for supplier 10 in tender 11 only,
        // since supplier 10 is not in tender 10's latest session. Register numbers are padded to
        // fifteen digits and CARGOSOCIO to two.
        QTest::newRow("QuadroSocietario: partners with a document of their own")
            << "QuadroSocietario" << false << QString()
            << QByteArray("1234567|5|2026|2|3|76810527000143|2|12345678909|05|1|2020-05-04|000041200012345|\r\n"
                          "1234567|10|2026|6|3|76810527000143|2|12345678909|05|1|2020-05-04|000041200012345|\r\n"
                          "1234567|11|2026|1|3|11444777000161|2|12345678909|49|2|2019-01-02|000000004120009|\r\n")
            << 1 << QStringList();
        QTest::newRow("PropostaLicitacao: active participants, quantity of three decimals or 1")
            << "PropostaLicitacao" << false << QString()
            << QByteArray("1234567|10|2026|6|000000001|000000001|2|52998224725|12.347|0000000000025.50|2026-04-20|"
                          "2026-03-20|\r\n"
                          "1234567|10|2026|6|000000001|000000001|3|76810527000143|12.347|0000000000027.90|"
                          "2026-04-20|2026-03-20|\r\n"
                          "1234567|10|2026|6|000000002|000000002|2|52998224725|1|0000000000001.50|2026-04-20|"
                          "2026-03-20|\r\n"
                          "1234567|11|2026|1|000000001|000000001|3|11444777000161|5.000|0000000000030.00||"
                          "2026-03-31|\r\n")
            << 1 << QStringList();
        // Each tender with an item on FICHA 7 is written, since FICHA 7's application code 103 is
        // marked S in VINCODIGO and has agreement 55, padded to nine digits. Chamber tender 12 and
        // discarded tender 13 are written with the town hall's code, which DESDIS gives FICHA 7.
        // FICHA 8's code 104 is marked N, so tender 5 is not written.
        QTest::newRow("LicitacaoXConvenio: the budget line's entity, the chamber's tender too")
            << "LicitacaoXConvenio" << false << QString()
            << QByteArray("1234567|10|2026|6|000000055|\r\n"
                          "1234567|12|2026|3|000000055|\r\n"
                          "1234567|13|2026|7|000000055|\r\n")
            << 1 << QStringList();
        // Once the agreements carry a PR_CODSIT code, this layout writes nothing and reports
        // status 2.
        QTest::newRow("LicitacaoXConvenio: registered in the transfer system, none")
            << "LicitacaoXConvenio" << false << QString("UPDATE CADCONV SET PR_CODSIT = '778899';") << QByteArray() << 2
            << QStringList();
        // The transfer-system code replaces the sequence number. Although this is a re-sending
        // run, tender 13, which is not listed, is still written.
        QTest::newRow("LicitacaoXConvenioSIT: the month's, whatever the list")
            << "LicitacaoXConvenioSIT" << true << QString("UPDATE CADCONV SET PR_CODSIT = '778899';")
            << QByteArray("1234567|10|2026|6|778899|\r\n"
                          "1234567|12|2026|3|778899|\r\n"
                          "1234567|13|2026|7|778899|\r\n")
            << 1 << QStringList();
        // Without PR_CODSIT no agreement qualifies, so the file is empty with status 2.
        QTest::newRow("LicitacaoXConvenioSIT: none registered")
            << "LicitacaoXConvenioSIT" << false << QString() << QByteArray() << 2 << QStringList();
        QTest::newRow("VencedorLicitacao: every classified proposal, any status")
            << "VencedorLicitacao" << false << QString()
            << QByteArray("1234567|5|2026|2|000000001|000000001|3|76810527000143|1|0000000001000.00|1|2026-02-20|"
                          "\r\n"
                          "1234567|10|2026|6|000000001|000000001|2|52998224725|12.347|0000000000025.50|1|"
                          "2026-03-25|\r\n"
                          "1234567|10|2026|6|000000001|000000001|3|76810527000143|12.347|0000000000027.90|2|"
                          "2026-03-25|\r\n"
                          "1234567|10|2026|6|000000002|000000002|2|52998224725|1|0000000000001.50|1|2026-03-25|\r\n")
            << 1 << QStringList();
        // A non-numeric batch in listed tender 5 raises the batch finding, the file gets no lines,
        // and the status is 2 rather than 0.
        QTest::newRow("VencedorLicitacao: a batch A in a listed tender gates the file")
            << "VencedorLicitacao" << false << QString("UPDATE CADPROLIC SET LOTELIC = 'A' WHERE NUMLIC = '5';")
            << QByteArray() << 2
            << QStringList{"4|CAMPO \"NÚMERO DO LOTE\" NÃO PODE SER DIFERENTE DE NÚMERO|MÓDULO COMPRAS - CADASTRO DE "
                           "LICITAÇÕES \r(LICITAÇÃO Nº 000032/26\r MODALIDADE TOMADA DE PREÇOS)"};
        // Only supplier 10's certificate qualifies, being dated in March and having a court type.
        // Supplier 20's has no TIPOCERT_TCE and supplier 30's is dated in February.
        QTest::newRow("Certidao: the month's certificates with a court type")
            << "Certidao" << false << QString()
            << QByteArray("1234567|1|3|11444777000161|CND-2026/0001|2026-03-02|2026-08-29|\r\n") << 1 << QStringList();
        QTest::newRow("ComponenteComissaoLicitacao: a committee without its act")
            << "ComponenteComissaoLicitacao" << false << QString()
            << QByteArray("1234567|10|2026|6|300|2|98765432100|3|1||\r\n"
                          "1234567|10|2026|6|300|2|32165498791|2|99|MEMBRO|\r\n"
                          "1234567|11|2026|1||2|11144477735|4|3||\r\n")
            << 0
            << QStringList{"3|O código de controle do ato de designação da comissão de licitações não foi importado no "
                           "cadastro de Leis e Atos do Orvandel\r ou não foi informado no cadastro da licitação.|MÓDULO "
                           "Orvandel - CADASTRO DE LEIS E ATOS \rMÓDULO COMPRAS - CADASTRO DE LICITAÇÕES (LICITAÇÃO Nº 000031/26 "
                           "MODALIDADE CONVITE)"};
        // No rows in the fixture feed this layout, so it is an empty file with status 2.
        QTest::newRow("LicitacaoXAcao: an empty file") << "LicitacaoXAcao" << false << QString() << QByteArray() << 2
                                                       << QStringList();
        // Likewise empty in a re-sending run.
        QTest::newRow("CancelamentoVencedorLicitacao: an empty file")
            << "CancelamentoVencedorLicitacao" << true << QString() << QByteArray() << 2 << QStringList();
    }
    void eachLayoutWritesItsExactLinesStatusAndFindings()
    {
        QFETCH(QString, layout);
        QFETCH(bool, reenvio);
        QFETCH(QString, extra);
        QFETCH(QByteArray, esperado);
        QFETCH(int, status);
        QFETCH(QStringList, log);

        // The extra SQL is appended after the fixture, so its UPDATE and DELETE statements act on
        // the rows inserted above.
        MundoExportacao m(kLicitacoes + extra);
        m.g->REENVIO = reenvio;
        // The same three numbers are listed in every row. Whether they count depends on reenvio
        // and on the layout.
        m.g->LICITACAO_SEL = TDmGerar::MontaListaLicitacao(kListadas);
        // DescarteLicitacao has no box of its own and is selected through SituacaoLicitacao's.
        m.seleciona(layout == "DescarteLicitacao" ? QStringLiteral("SituacaoLicitacao") : layout);
        m.gera(layout);
        // When the comparison of bytes, status and findings fails, the slot ends here, so the
        // error-flag check below is not reached.
        if (!m.confere(layout, esperado, status, QStringLiteral("Licitações"), log))
            return;
        // Either error flag must be raised exactly when the row expects findings, e.g. the batch
        // row with status 2 still needs a flag.
        QCOMPARE(m.g->ExisteErro || m.g->Erro > 0, !log.isEmpty());
    }

    // In a re-sending run the certificate file is not produced at all. The expected content is the
    // helper's marker for an absent file, so an empty file would fail this check.
    void certidaoIsNotWrittenInATenderReSending()
    {
        MundoExportacao m(kLicitacoes);
        m.g->REENVIO = true;
        m.g->LICITACAO_SEL = TDmGerar::MontaListaLicitacao(kListadas);
        m.seleciona("Certidao");
        m.gera("Certidao");
        QVERIFY(!m.linhaArquivo("Certidao.txt"));
        QCOMPARE(m.conteudo("Certidao.txt"), QByteArray("<missing>"));
    }

    // The opening remittance sends the earlier years' tenders still open,
    // whatever their month and the package.
    void openingSendsEarlierYearsOpenTenders()
    {
        MundoExportacao m(kLicitacoes);
        // January with the opening flag and re-sending on. Only 2025's tender 14, whose COMP 3
        // comes out as situation 6, is written. Listed January tender 5 is not, so the list plays
        // no part here.
        m.mes(1);
        m.g->_CkAbertura = true;
        m.g->REENVIO = true;
        m.g->LICITACAO_SEL = TDmGerar::MontaListaLicitacao(kListadas);
        m.seleciona("SituacaoLicitacao");
        m.gera("SituacaoLicitacao");
        QCOMPARE(m.conteudo("SituacaoLicitacao.txt"), QByteArray("1234567|14|2025|6|6|2||2025-03-20||\r\n"));
    }

    void batchScans_data()
    {
        QTest::addColumn<QString>("lote");
        QTest::addColumn<QString>("mes");
        // linha is the line number the finding must carry, and 0 means the scan must find nothing.
        QTest::addColumn<int>("linha");  // 0: no finding
        // The scan's month matches tender 5's January DATAE, not its February realisation date.
        QTest::newRow("letter, January") << "A" << "01" << 1;
        QTest::newRow("digit and letter") << "1A" << "01" << 1;
        // The month is accepted both bare and wrapped in single quotes.
        QTest::newRow("letter and digit") << "A1" << "'01'" << 1;
        // Only digit-only batches pass. Letters, ranges and inner blanks are each rejected.
        QTest::newRow("a range") << "1-2" << "01" << 1;
        QTest::newRow("a blank inside") << "1 2" << "01" << 1;
        QTest::newRow("a number") << "12" << "01" << 0;
        // The empty row sets LOTELIC to NULL rather than to an empty string, and that is accepted.
        QTest::newRow("none counts as 1") << "" << "01" << 0;
        // With a March month the January tender is outside the scan, so even batch A raises
        // nothing.
        QTest::newRow("March does not scan January's tender") << "A" << "'03'" << 0;
    }
    // The inconsistency check's scan: the entity's tenders of the month,
    // with no regard to the list.
    void batchScans()
    {
        QFETCH(QString, lote);
        QFETCH(QString, mes);
        QFETCH(int, linha);
        // Only tender 5's item is changed, and the other items keep their numeric or NULL batches.
        // No list is set, which shows the scan ignores it.
        MundoExportacao m(kLicitacoes + (lote.isEmpty() ? QString("UPDATE CADPROLIC SET LOTELIC = NULL WHERE NUMLIC = '5';")
                                                        : "UPDATE CADPROLIC SET LOTELIC = '" + lote +
                                                              "' WHERE NUMLIC = '5';"));
        // The scan's result must be true exactly when a finding line is expected.
        QCOMPARE(VencedorLicitacao_INCON("1234567", mes, "2026"), linha > 0);
        // A finding always points to tender 5's reference, split by a carriage return before the
        // modality.
        QCOMPARE(orvtest::linhasDoLog("VencedorLicitacao"),
                 linha ? QStringList{QString::number(linha) +
                                     "|CAMPO \"NÚMERO DO LOTE\" NÃO PODE SER DIFERENTE DE NÚMERO|MÓDULO COMPRAS - "
                                     "CADASTRO DE LICITAÇÕES \r(LICITAÇÃO Nº 000032/26\r MODALIDADE TOMADA DE PREÇOS)"}
                       : QStringList());
    }

    void recordChecks_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QVariantList>("linha");
        QTest::addColumn<QStringList>("log");
        // Columns read by the situation check. DTREAL stays a string, so "" can stand for a
        // missing date.
        const QStringList sit = {"DTREAL", "TIPODOC_PARECER", "DOC_PARECER", "SITUACAO", "MOTIVO", "PROCLIC", "LICIT"};
        const QString cad = "MÓDULO COMPRAS - CADASTRO DE LICITAÇÃO \r" + ref("7", "CONVITE");
        const QString par = "MÓDULO COMPRAS - CADASTRO DE PARECER DE LICITAÇÃO \r" + ref("7", "CONVITE");
        // Situation 1 with an empty reason raises nothing, since only situations 2 to 5 need one.
        QTest::newRow("situation 1 without reason")
            << "SituacaoLicitacao" << sit << QVariantList{"01/03/2026", "2", "1", "1", "", "7", "CONVITE"} << QStringList();
        // Situation 6 with a blank reason is also accepted.
        QTest::newRow("situation 6 without reason")
            << "SituacaoLicitacao" << sit << QVariantList{"01/03/2026", "2", "1", "6", " ", "7", "CONVITE"}
            << QStringList();
        QTest::newRow("situation 3 without reason, nothing else")
            << "SituacaoLicitacao" << sit << QVariantList{"", "", " ", "3", " ", "7", "CONVITE"}
            << QStringList{"1|Data da realização não foi informado.|" + cad,
                           "1|Responsável não informado ou o campo Tipo de Documento do Responsável (Parecer da "
                           "Licitação) não foi informado.|" + par,
                           "1|Campo Documento do Responsável (Parecer da Licitação) não foi informado.|" + par,
                           "1|Situação da Licitação é 2,3,4 ou 5, portanto, o motivo não pode ser vazio.|" + par};
        const QStringList med = {"MEDIDA", "PROCLIC", "LICIT"};
        const QString erro891 = "1|ERRO 891: Tipo de unidade de medida não informado ou não existe na tabela padrão do "
                                "TCE. |MÓDULO COMPRAS - CADASTRO DE UNIDADE DE MEDIDA \r" + ref("7", "CONVITE");
        // Code 999 is accepted as a unit.
        QTest::newRow("unit 999") << "MapaEditalLicitacao" << med << QVariantList{"999", "7", "CONVITE"} << QStringList();
        // Code 014 is rejected with ERRO 891.
        QTest::newRow("unit 014") << "MapaEditalLicitacao" << med << QVariantList{"014", "7", "CONVITE"}
                                  << QStringList{erro891};
        // A unit code with a trailing blank is rejected as well.
        QTest::newRow("unit with a blank") << "MapaEditalLicitacao" << med << QVariantList{"1 ", "7", "CONVITE"}
                                           << QStringList{erro891};
        // An empty publication date on the notice board raises the empty-date finding with its
        // hint.
        QTest::newRow("mural without date")
            << "PublicacaoEditalLicitacaoMural" << QStringList{"DTPUB", "PROCLIC", "LICIT"}
            << QVariantList{"", "7", "CONVITE"}
            << QStringList{"1|A data de publicação do edital não pode ser vazia.|MÓDULO COMPRAS - CADASTRO DE "
                           "PUBLICAÇÃO DA LICITAÇÃO. \rVerifique a data de publicação no cadastro de publicações. "
                           "\r(LICITAÇÃO Nº 7 MODALIDADE CONVITE)"};
        // An item carrying FICHA 7 raises nothing.
        QTest::newRow("item with a budget line") << "LicitacaoXFuncionalProgramatica"
                                                 << QStringList{"FICHA", "PROCLIC", "LICIT"}
                                                 << QVariantList{"7", "7", "CONVITE"} << QStringList();
        const QStringList lic = {"NUM_PROCESSO", "CLASSIF_OBJETO", "REGIME_EXEC", "MODALI", "NATUREZA",
                                 "DTEDITAL",     "DTABERTURA",     "PROCLIC",     "LICIT"};
        // A numeric process, a known modality and nature pair (6 with 1), and an edital date
        // before the opening date together raise nothing.
        QTest::newRow("daily tender, clean")
            << "Licitacao" << lic
            << QVariantList{"12", "3", "1", "6", "1", QDate(2026, 3, 1), QDate(2026, 3, 10), "7", "CONVITE"}
            << QStringList();
        // The process "A" is not a number. The execution message comes out twice, for a
        // CLASSIF_OBJETO of -1 and a blank REGIME_EXEC. Nature " 3 " with modality 6 is rejected
        // as a pair. The edital date of 11 March is after the opening date of 10 March.
        QTest::newRow("daily tender, every rule")
            << "Licitacao" << lic
            << QVariantList{"A", "-1", " ", "6", " 3 ", QDate(2026, 3, 11), QDate(2026, 3, 10), "7", "CONVITE"}
            << QStringList{"1|Número do Processo Administrativo não informado|" + cad,
                           "1|Tipo de execução da obra não informado|" + cad,
                           "1|Tipo de execução da obra não informado|" + cad,
                           "1|A combinação idModalidadeLicitação = 6 e idNaturezaLicitacao = 3 \rnão existe na tabela "
                           "ModalidadeXNaturezaLicitacao.\r A licitação não é de registro de preço e o campo "
                           "\"Chamamento Público\" éstá marcado.|" + cad,
                           "1|Data de Abertura é menor que a Data do Edital da Licitação.|" + cad};
        // The partner findings point to the supplier code of the record, here 30.
        const QString socios = "MÓDULO CONTAS - CADASTRO DE FORNECEDORES - SÓCIOS \r (CÓDIGO DO FORNECEDOR: 30)";
        // Empty text, a single blank and a null date each count as missing, giving four findings
        // numbered 0 rather than 1.
        QTest::newRow("partner without register")
            << "QuadroSocietario" << QStringList{"CARGOSOCIO", "TIPOREGISTRO", "DT_JUNTACOMER", "NUMREGISTRO", "CODIF"}
            << QVariantList{"", " ", QVariant(), "", "30"}
            << QStringList{"0|CAMPO \"CARGO DO SÓCIO\" NÃO INFORMADO|" + socios,
                           "0|CAMPO \"TIPO DE REGISTRO\" NÃO INFORMADO|" + socios,
                           "0|CAMPO \"DATA DO REGISTRO\" NÃO INFORMADO|" + socios,
                           "0|CAMPO \"NÚMERO DO REGISTRO\" NÃO INFORMADO|" + socios};
    }
    void recordChecks()
    {
        QFETCH(QString, check);
        QFETCH(QStringList, colunas);
        QFETCH(QVariantList, linha);
        QFETCH(QStringList, log);
        MundoExportacao m;
        TClientDataSet ds;
        // The check functions are called on this one-record dataset directly, with no generation
        // run.
        umaLinha(ds, colunas, linha);
        bool achou = false;
        // Any name not matched above falls through to the partner check.
        if (check == "SituacaoLicitacao")
            achou = SituacaoLicitacao_MSG(ds);
        else if (check == "MapaEditalLicitacao")
            achou = MapaEditalLicitacao_MSG(ds);
        else if (check == "PublicacaoEditalLicitacaoMural")
            achou = PublicacaoEditalLicitacaoMural_MSG(ds);
        else if (check == "LicitacaoXFuncionalProgramatica")
            achou = LicitacaoXFuncionalProgramatica_MSG(ds);
        else if (check == "Licitacao")
            achou = Licitacao_MSG(ds);
        else
            achou = QuadroSocietario_MSG(ds);
        // Compares the returned flag and the logged findings for this check against the row.
        orvtest::confereAchados(achou, check, log);
    }

    // The demo town hall in January, through the run as the dialog makes
    // it: every file written, nothing found, the archive made.
    void demoRunIsClean()
    {
        // The three demo scripts load in this order, so the later scripts can build on the first
        // one's rows.
        MundoExportacao m(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") +
                          orvtest::dbScript("demo/drav_licitacoes.sql"));
        // The module's layout list fixes both the selection order and the expected order of the
        // generated files checked below.
        const std::vector<LayoutDescrito> &layouts = moduloExportacao("GERA_LICITACOES").layouts;
        ParametrosExecucao p;
        p.entidade = "001";
        p.mes = 1;
        p.pasta = m.saida;
        // Every layout but the discard one is ticked, so its file has to come from
        // SituacaoLicitacao's box.
        for (const LayoutDescrito &l : layouts)
            if (l.nome != "DescarteLicitacao")  // follows SituacaoLicitacao's box
                p.selecao.emplace_back(l.nome, true);
        // Start must report Pronta before the dispatcher is set and the run executed.
        QCOMPARE(m.g->IniciaExecucao(p), InicioExecucao::Pronta);
        // The run is driven through this single dispatcher, which generates the whole tender
        // module.
        m.g->Dispatchers = {[](TDmGerar &g) { g.GERA_LICITACOES(); }};
        m.g->Executa();
        const QStringList achados = orvtest::linhasDoLog("");
        // On failure the message lists every finding read from the log.
        QVERIFY2(DM_TCE->CdsLogErros.RecordCount() == 0, qPrintable(achados.join('\n')));
        const FimExecucao fim = m.conclui();
        QCOMPARE(fim.situacao, FimExecucao::Concluida);
        QVERIFY(QFile::exists(fim.arquivoZip));

        // Nineteen files are expected, the discard file among them although it was not ticked. The
        // loop reads layouts by index, so the module must describe at least that many layouts, in
        // the same order as CdsArquivos.
        QCOMPARE(m.g->CdsArquivos.RecordCount(), 19);
        m.g->CdsArquivos.First();
        for (int i = 0; i < 19; ++i, m.g->CdsArquivos.Next()) {
            const QString nome = layouts[size_t(i)].nome;
            QCOMPARE(m.campo("ARQUIVO").toString(), nome + ".txt");
            // Only these two layouts have no demo data, and they take status 2. Every other file
            // must be written without findings and take status 1.
            const bool vazio = nome == "LicitacaoXAcao" || nome == "CancelamentoVencedorLicitacao";
            QVERIFY2(m.campo("STATUS").toInt() == (vazio ? 2 : 1), qPrintable(nome));
        }
        QVERIFY(QFile::exists(m.dados + "ERROLOG_LIC.XML"));
        // The discard file begins with the demo entity's code 4125, which differs from the
        // entidade "001" passed to start.
        QVERIFY(m.conteudo("DescarteLicitacao.txt").startsWith("4125|7|2026|7|2401|PROCESSO ABERTO EM "
                                                               "DUPLICIDADE|\r\n"));
        // The inconsistency check's scan of the module finds nothing either.
        QVERIFY(!VencedorLicitacao_INCON("4125", "01", "2026"));
    }
};
ORV_TEST(TestLicitacoes)
#include "tst_licitacoes.moc"
