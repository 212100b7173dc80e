/*
 * Exercises the planning group of export layouts (programs, indicators, actions and their
 * movements) against small databases built from the SQL fixtures above. Each layout is checked in
 * two ways: through the whole file it generates and through the inconsistency scans, called one at
 * a time. File-layout rows carry a layout name, a fixture, a month, the exact bytes expected, the
 * file's status value and the expected log entries, and orvtest::CasoDeLayout runs them. The other
 * tests build a MundoExportacao from a fixture, call one scan and pass its result with the
 * expected entries to orvtest::confereAchados. Fixtures are plain concatenated strings, so a row
 * extends one by appending UPDATE, DELETE or INSERT statements.
 */
#include "common/TestRegistry.h"
#include "fixtures/LogTeste.h"
#include "fixtures/MundoExportacao.h"
#include "platform/text/Errors.h"
#include "validation/MsgPlanejamento.h"

#include <QTest>

using orvtest::umaLinha;

namespace {
// The plan laws: the approved plan 2026-2029 (10), the guidelines law (20),
// an inclusion (30) and an alteration (40) starting in March 2026, and an
// alteration of the earlier plan that started in March 2025 (50). Their
// court codes of the working year (law 10 has another of 2025), and a
// miscellaneous law (90).
const QString kLeis = QStringLiteral(
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI) VALUES (10, 'PPA', 'NV', '2026');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI) VALUES (20, 'LDO', 'NV', '2026');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, DTINIALT, JUSTIFICA) "
    "VALUES (30, 'PPA', 'IN', '2026', '2026-03-10', 'INCLUSÃO DE META');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, DTINIALT, JUSTIFICA) "
    "VALUES (40, 'PPA', 'AL', '2026', '2026-03-20', 'CANCELAMENTO D''ÁGUA' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
    "LPAD('', 229, 'X') || 'YYYYYYYYYY');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, DTINIALT, JUSTIFICA) "
    "VALUES (50, 'PPA', 'AL', '2022', '2025-03-15', 'DO PLANO ANTERIOR');"
    "INSERT INTO CAD_LEISDIVERSAS (CODLEI, ANOINI) VALUES (90, '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (6001, 10, 'PPA_CADASTRO', 'N', '2025');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (7001, 10, 'PPA_CADASTRO', 'N', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (7002, 20, 'PPA_CADASTRO', 'N', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (7003, 30, 'PPA_CADASTRO', 'N', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (7004, 40, 'PPA_CADASTRO', 'N', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (7005, 50, 'PPA_CADASTRO', 'N', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) "
    "VALUES (7009, 90, 'CAD_LEISDIVERSAS', 'N', '2026');");

// Programs 1 (with a guidelines law) and 25 (with an action of the
// miscellaneous law); goals 7 (approved plan), 8 (included in March) and 9
// (of the guidelines law); goal 7 cancelled in March, goal 8 by the earlier
// plan's alteration.
const QString kPlano = kLeis + QStringLiteral(
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, CODLEI_LDO) VALUES (1, '0001', 10, 20);"
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, CODLEI_LDO) VALUES (2, '0025', 10, NULL);"
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, CODLEI_DIVERSAS) VALUES (101, 2, 10, 90);"
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, CODLEI_DIVERSAS) VALUES (102, 2, 10, 90);"
    "INSERT INTO PPA_METAS (CODMETA, CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (7, 1, 10, 100, 110, 120, 130);"
    "INSERT INTO PPA_METAS (CODMETA, CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (8, 2, 30, 5.5, 6, 7, 8);"
    "INSERT INTO PPA_METAS (CODMETA, CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (9, 2, 20, 1, 1, 1, 1);"
    "INSERT INTO PPA_METAALT (CODMETA, CODPROG, CODLEI, SITUACAO, ANO1, ANO2, ANO3, ANO4) "
    "VALUES (7, 1, 40, 'EX', 1, 2, 3, 4);"
    "INSERT INTO PPA_METAALT (CODMETA, CODPROG, CODLEI, SITUACAO, ANO1, ANO2, ANO3, ANO4) "
    "VALUES (8, 2, 50, 'EX', 9, 9, 9, 9);");

// Program movements of March: an inclusion of the finalistic program 1, an
// alteration with a quote, accents and a line break, a finalistic program
// without a law code and without goals, one whose law has no court code;
// and rows of April, of March 2025 and of another entity.
const QString kMovimentosPrograma = QStringLiteral(
    "INSERT INTO PR_MOVIMENTOPROGRAMA (IDPESSOA, PROGRAMA, CODLEI, TABELA, SEQ_ORDCRO, TIPOMOV, DTMOV, DESCRICAO, "
    "FINALISTICO, OBJETIVO, NOTA) VALUES (1234567, '0001', 10, 'PPA_CADASTRO', 1, '1', '2026-03-05', 'SAÚDE PARA TODOS', "
    "'S', 'AMPLIAR O ATENDIMENTO', NULL);"
    "INSERT INTO PR_MOVIMENTOPROGRAMA (IDPESSOA, PROGRAMA, CODLEI, TABELA, SEQ_ORDCRO, TIPOMOV, DTMOV, DESCRICAO, "
    "FINALISTICO, OBJETIVO, NOTA) VALUES (1234567, '0025', 40, 'PPA_CADASTRO', 2, '2', '2026-03-20', 'GESTÃO D''ÁGUA', "
    "'N', 'REDE' || ASCII_CHAR(10) || 'NOVA', 'REVISÃO');"
    "INSERT INTO PR_MOVIMENTOPROGRAMA (IDPESSOA, PROGRAMA, CODLEI, TABELA, SEQ_ORDCRO, TIPOMOV, DTMOV, DESCRICAO, "
    "FINALISTICO, OBJETIVO, NOTA) VALUES (1234567, '0026', NULL, 'PPA_CADASTRO', 3, '2', '2026-03-25', 'SEM LEI', "
    "'S', 'OBJ', 'NOTA');"
    "INSERT INTO PR_MOVIMENTOPROGRAMA (IDPESSOA, PROGRAMA, CODLEI, TABELA, SEQ_ORDCRO, TIPOMOV, DTMOV, DESCRICAO, "
    "FINALISTICO, OBJETIVO, NOTA) VALUES (1234567, '0027', 99, 'PPA_CADASTRO', 4, '2', '2026-03-26', 'LEI SEM CÓDIGO', "
    "'N', 'OBJ', 'NOTA');"
    "INSERT INTO PR_MOVIMENTOPROGRAMA (IDPESSOA, PROGRAMA, CODLEI, TABELA, SEQ_ORDCRO, TIPOMOV, DTMOV, FINALISTICO) "
    "VALUES (1234567, '0028', 10, 'PPA_CADASTRO', 5, '1', '2026-04-01', 'S');"
    "INSERT INTO PR_MOVIMENTOPROGRAMA (IDPESSOA, PROGRAMA, CODLEI, TABELA, SEQ_ORDCRO, TIPOMOV, DTMOV, FINALISTICO) "
    "VALUES (1234567, '0029', 10, 'PPA_CADASTRO', 6, '1', '2025-03-05', 'S');"
    "INSERT INTO PR_MOVIMENTOPROGRAMA (IDPESSOA, PROGRAMA, CODLEI, TABELA, SEQ_ORDCRO, TIPOMOV, DTMOV, FINALISTICO) "
    "VALUES (7654321, 30, 10, 'PPA_CADASTRO', 1, '1', '2026-03-05', 'S');");

// Indicator movements of March: an alteration of goal 7 with a negative
// expected measure, an inclusion of goal 8; and one of April.
const QString kMovimentosIndicador = QStringLiteral(
    "INSERT INTO PR_MOVIMENTOINDICADOR (IDPESSOA, CODMETA, CODLEI, SEQ_ORDCRO, TIPOMOV, DTMOV, TIPOINDICADOR, "
    "TIPONATUREZA, DESCRICAO, PUBLICOALVO, DTBASE, MEDIDA, MEDIDAESPERADA, NOTA) VALUES (1234567, 7, 40, 1, '2', "
    "'2026-03-20', '1', 'E', 'COBERTURA VACINAL', '3', '2025-12-31', '3', -12.5, 'REVISÃO');"
    "INSERT INTO PR_MOVIMENTOINDICADOR (IDPESSOA, CODMETA, CODLEI, SEQ_ORDCRO, TIPOMOV, DTMOV, TIPOINDICADOR, "
    "TIPONATUREZA, DESCRICAO, PUBLICOALVO, DTBASE, MEDIDA, MEDIDAESPERADA, NOTA) VALUES (1234567, 8, 30, 2, '1', "
    "'2026-03-10', '5', 'S', 'LEITOS', '10', '2026-01-01', '999', 95, NULL);"
    "INSERT INTO PR_MOVIMENTOINDICADOR (IDPESSOA, CODMETA, CODLEI, SEQ_ORDCRO, TIPOMOV, DTMOV, TIPOINDICADOR, "
    "TIPONATUREZA, PUBLICOALVO, MEDIDA) VALUES (1234567, 7, 10, 3, '1', '2026-04-10', '1', 'E', '3', '3');");

// Actions of the town hall (101, of program 1; 103, included in March 2026)
// and of the chamber (102, with the miscellaneous law); action 101 altered
// in March 2026, action 102 by the earlier plan in March 2025.
const QString kAcoes = kLeis + QStringLiteral(
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '1234567');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '7654321');"
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, CODLEI_LDO) VALUES (1, '0001', 10, 20);"
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, CODLEI_LDO) VALUES (2, '0025', 10, NULL);"
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, TIPO_LANC, ANO1, ANO2, ANO3, ANO4) "
    "VALUES (101, 1, 10, 1, 'NV', 1000, 2000, 3000, 4000);"
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, CODLEI_DIVERSAS, EMPRESA, TIPO_LANC) VALUES (102, 2, 10, 90, 2, 'NV');"
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, TIPO_LANC) VALUES (103, 2, 30, 1, 'IN');"
    "INSERT INTO PPA_ACAOALT (CODALT, CODACAO, CODPROG, CODLEI, SITUACAO) VALUES (1, 101, 1, 40, 'EX');"
    "INSERT INTO PPA_ACAOALT (CODALT, CODACAO, CODPROG, CODLEI, SITUACAO) VALUES (2, 102, 2, 50, 'EX');");

// Action movements: one of March of the miscellaneous law, one of November
// 2025 whose send month is March, one of April and one of March 2025.
const QString kMovimentosAcao = QStringLiteral(
    "INSERT INTO PR_MOVIMENTOACAO (IDPESSOA, CODACAO, CODLEI, TABELA, SEQ_ORDCRO, TIPOMOV, DTMOV, FUNCAO, SUBFUNCAO, "
    "NATUREZA, TIPOEXECUCAO, TIPOACAO, ACAOCONTINUA, DESCRICAO, CODPRODUTO, MEDIDA, DTINICIO, DTFIM, NOTA, ENVIOTCE) "
    "VALUES (1234567, 102, NULL, 'CAD_LEISDIVERSAS', 1, '2', '2026-03-02', '10', '301', '1', '1', '2', '1', "
    "'TRANSPORTE', '12', '1', '2026-01-01', '2029-12-31', 'AMPLIAÇÃO', NULL);"
    "INSERT INTO PR_MOVIMENTOACAO (IDPESSOA, CODACAO, CODLEI, TABELA, SEQ_ORDCRO, TIPOMOV, DTMOV, FUNCAO, SUBFUNCAO, "
    "NATUREZA, TIPOEXECUCAO, TIPOACAO, ACAOCONTINUA, DESCRICAO, CODPRODUTO, MEDIDA, DTINICIO, DTFIM, NOTA, ENVIOTCE) "
    "VALUES (1234567, 101, 10, 'PPA_CADASTRO', 2, '1', '2025-11-10', '8', '244', '2', '99', '1', '2', "
    "'ASSISTÊNCIA', '5', '999', '2026-01-01', NULL, NULL, '03');"
    "INSERT INTO PR_MOVIMENTOACAO (IDPESSOA, CODACAO, CODLEI, TABELA, SEQ_ORDCRO, TIPOMOV, DTMOV, ENVIOTCE) "
    "VALUES (1234567, 101, 10, 'PPA_CADASTRO', 3, '1', '2026-04-02', '04');"
    "INSERT INTO PR_MOVIMENTOACAO (IDPESSOA, CODACAO, CODLEI, TABELA, SEQ_ORDCRO, TIPOMOV, DTMOV) "
    "VALUES (1234567, 101, 10, 'PPA_CADASTRO', 4, '1', '2025-03-02');");

// Yearly action movements of March: an alteration with a negative physical
// goal and a three-digit sequence code, an inclusion; and one of April.
const QString kMovimentosAcaoAno = QStringLiteral(
    "INSERT INTO PR_MOVIMENTOACAOANO (IDPESSOA, CODACAO, CODLEI, ANO, SEQ_ORDCRO, DTMOV, TIPOMOV, METAFISICA, RECURSO, "
    "NOTA, TABELA) VALUES (1234567, 101, 40, 2026, 123, '2026-03-20', '2', -5, 1500.5, 'REVISÃO', 'PPA_CADASTRO');"
    "INSERT INTO PR_MOVIMENTOACAOANO (IDPESSOA, CODACAO, CODLEI, ANO, SEQ_ORDCRO, DTMOV, TIPOMOV, METAFISICA, RECURSO, "
    "NOTA, TABELA) VALUES (1234567, 101, 10, 2027, 1, '2026-03-05', '1', 10, 0, NULL, 'PPA_CADASTRO');"
    "INSERT INTO PR_MOVIMENTOACAOANO (IDPESSOA, CODACAO, CODLEI, ANO, SEQ_ORDCRO, DTMOV, TIPOMOV, METAFISICA, RECURSO, "
    "NOTA, TABELA) VALUES (1234567, 101, 10, 2027, 2, '2026-04-05', '2', -1, -1, NULL, 'PPA_CADASTRO');");

// Head of the rule 5015 message for a finalistic program without goals; expectations append the
// four-digit program number and a closing bracket, e.g. + "0031)" for program 31.
const QString kFinalistico5015 =
    QStringLiteral("REGRA 5015: Programa da Lei do Plano Plurianual - PPA é Finalístico e não possui Meta informada. "
                   "|Informe a meta para o programa.\rMÓDULO PPA - CADASTRO DE METAS/PROGRAMAS DO PPA (PROGRAMA Nº ");
// The town hall's journal: a debit on the approved plan's account in
// January (the amount given), a credit on another account, a debit of the
// chamber; and a movement of action 101 in January.
const QString kDiario = QStringLiteral(
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (1, 1, '2026-01-05', "
    "'5110000000000000000', 2, %1, 0);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (2, 1, '2026-01-05', "
    "'6210000000000000000', 2, 0, 77);"
    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (3, 2, '2026-01-05', "
    "'5110000000000000000', 2, 500, 0);");
// Movement of action 101 under law 10 dated 2026-01-02; planAgainstJournal rewrites its year per
// row, and one row appends it twice.
const QString kMovimentoDeJaneiro = QStringLiteral(
    "INSERT INTO PR_MOVIMENTOACAO (IDPESSOA, CODACAO, CODLEI, SEQ_ORDCRO, TIPOMOV, DTMOV) "
    "VALUES (1234567, 101, 10, 1, '1', '2026-01-02');");
// Expected rule 5031 entry: %1 takes the plan's sum and %2 the journal's debits minus credits,
// both written with a dot for thousands and a comma for decimals, e.g. arg("1.000,00", "999,99");
// the leading 1 is the only "1|" in the text, so the row without movements can turn it into 0.
const QString kRegra5031 = QStringLiteral(
    "1|REGRA 5031: A soma de todas as ações do PPA de %1 é diferente do total de (Débitos - Créditos) %2 contabilizados "
    "no módulo Diário para a conta 5.1.1 - PPA-APROVADO.|1 - Verifique os valores informados para as ações do PPA e os "
    "valores informados de Débito e Crédito para as contas 5.1.1 do módulo Diário Razão.\r2 - Execute a atualização de "
    "sequência para a opção Movimento Acão no Módulo Orvandel. \rMÓDULO PPA - CADASTRO DE AÇÕES/PROGRAMAS DO PPA E "
    "MÓDULO DIÁRIO RAZÃO.");
// Justification expected on cancellation lines for law 40: its fixture text is the 19 characters
// up to ÁGUA, a CR LF, 229 X and 10 Y; the expected bytes keep the 19 characters and the 229 X but
// neither the line break nor any Y, and the accented letter takes a single byte.
const QByteArray kJustificativa = QByteArray("CANCELAMENTO D'\xc1GUA") + QByteArray(229, 'X');
}  // namespace

// Each private slot is one Qt test; a _data slot feeds the slot of the same name without the
// suffix, once per newRow.
class TestPlanejamento : public QObject {
    Q_OBJECT
private slots:
    // Every layout of the program and indicator group on the plan fixture:
    // the lines written by hand from the field tables, the file's status
    // and what was logged.
    void programLayoutLines_data()
    {
        // Columns are added in two groups so that actionLayoutLines_data can put its abertura
        // column between them; each row streams layout name, fixture and month, then expected
        // bytes, file status and log entries.
        orvtest::colunasDoCaso();
        orvtest::colunasDoArquivo();

        // Law 10 starts in 2026, the working year, so January brings program 1's guidelines law
        // (7002), the approved plan (7001) for both programs and program 0025's miscellaneous law
        // (7009); law 10's 2025 court code 6001 never appears.
        QTest::newRow("Programa in January: guidelines law, approved plan, miscellaneous law")
            << "Programa" << kPlano << 1
            << QByteArray("1234567|0001|7002|\r\n"
                          "1234567|0001|7001|\r\n"
                          "1234567|0025|7001|\r\n"
                          "1234567|0025|7009|\r\n")
            << 1 << QStringList();
        // Outside January the guidelines and approved-plan lines are not repeated: only 7009 is
        // expected, once, although two actions of program 0025 name law 90.
        QTest::newRow("Programa in March: the miscellaneous law alone")
            << "Programa" << kPlano << 3 << QByteArray("1234567|0025|7009|\r\n") << 1 << QStringList();
        // With law 10 starting in 2025 both 7001 lines drop out of January while 7002 and 7009
        // stay; 6001, law 10's code of 2025, does not take their place.
        QTest::newRow("Programa in January of a year that is not the plan's first")
            << "Programa" << kPlano + "UPDATE PPA_CADASTRO SET ANOINI = '2025' WHERE CODLEI = 10;" << 1
            << QByteArray("1234567|0001|7002|\r\n"
                          "1234567|0025|7009|\r\n")
            << 1 << QStringList();
        // Program 0001 gets 7001 from law 10; the law 40 alteration writes 7004 again before its
        // note and drops the objective's line feed (REDENOVA); 0026 without a law and 0027, whose
        // law 99 has no court code, leave the code fields empty; the April, March 2025 and
        // other-entity rows are absent. The literal is split after \xda, and the D of CÓDIGO is
        // written \x44, because a hex escape would otherwise swallow the hex-digit letters after
        // it. Program 0026's missing goals are logged, yet the status stays 1.
        QTest::newRow("MovimentoPrograma: law found, missing and without a court code")
            << "MovimentoPrograma" << kMovimentosPrograma + kLeis << 3
            << QByteArray("1234567|0001|7001|1|1|2026-03-05|SA\xda" "DE PARA TODOS|S|AMPLIAR O ATENDIMENTO|||\r\n"
                          "1234567|0025|7004|1|2|2026-03-20|GEST\xc3O D'\xc1GUA|N|REDENOVA|7004|REVIS\xc3O|\r\n"
                          "1234567|0026||1|2|2026-03-25|SEM LEI|S|OBJ||NOTA|\r\n"
                          "1234567|0027||1|2|2026-03-26|LEI SEM C\xd3\x44IGO|N|OBJ||NOTA|\r\n")
            << 1
            << QStringList{"3|. |Informe a meta para o programa.\rMÓDULO PPA - CADASTRO DE METAS/PROGRAMAS DO PPA "
                           "(PROGRAMA Nº 0026)"};
        // Month 5 still lists goal 7 (law 10, 7001) and goal 8 (inclusion law 30, 7003); goal 9,
        // of the guidelines law 20, gives no line.
        QTest::newRow("Indicador: the plan's goals in every month")
            << "Indicador" << kPlano << 5
            << QByteArray("1234567|7|7001|\r\n"
                          "1234567|8|7003|\r\n")
            << 1 << QStringList();
        // MEDIDAESPERADA has 11 characters before a two-decimal point, the sign taking one of
        // them: -12.5 becomes -0000000012.50 and 95 becomes 00000000095.00. The alteration line
        // repeats 7004 before its note, the inclusion line leaves both empty, and the April row is
        // absent.
        QTest::newRow("MovimentoIndicador: an alteration and an inclusion of March")
            << "MovimentoIndicador" << kPlano + kMovimentosIndicador << 3
            << QByteArray("1234567|7|7004|1|2|2026-03-20|1|E|COBERTURA VACINAL|3|2025-12-31|3|-0000000012.50|7004|REVIS\xc3O|\r\n"
                          "1234567|8|7003|1|1|2026-03-10|5|S|LEITOS|10|2026-01-01|999|00000000095.00|||\r\n")
            << 1 << QStringList();
        // ANOINI 2026 gives the years 2026 to 2029, paired with ANO1 to ANO4, so goal 8's 5.5
        // becomes 00000000005.50; goal 9 gets no lines.
        QTest::newRow("MedidaEsperadaIndicador in January: four years of each goal of the plan")
            << "MedidaEsperadaIndicador" << kPlano << 1
            << QByteArray("1234567|7|7001|2026|00000000100.00|\r\n"
                          "1234567|7|7001|2027|00000000110.00|\r\n"
                          "1234567|7|7001|2028|00000000120.00|\r\n"
                          "1234567|7|7001|2029|00000000130.00|\r\n"
                          "1234567|8|7003|2026|00000000005.50|\r\n"
                          "1234567|8|7003|2027|00000000006.00|\r\n"
                          "1234567|8|7003|2028|00000000007.00|\r\n"
                          "1234567|8|7003|2029|00000000008.00|\r\n")
            << 1 << QStringList();
        // The alteration's fourth year carries its own fourth-year value; the
        // earlier plan's March alteration is not sent again.
        QTest::newRow("MedidaEsperadaIndicador in March: the month's alteration and inclusion")
            << "MedidaEsperadaIndicador" << kPlano << 3
            << QByteArray("1234567|7|7004|2026|00000000001.00|\r\n"
                          "1234567|7|7004|2027|00000000002.00|\r\n"
                          "1234567|7|7004|2028|00000000003.00|\r\n"
                          "1234567|7|7004|2029|00000000004.00|\r\n"
                          "1234567|8|7003|2026|00000000005.50|\r\n"
                          "1234567|8|7003|2027|00000000006.00|\r\n"
                          "1234567|8|7003|2028|00000000007.00|\r\n"
                          "1234567|8|7003|2029|00000000008.00|\r\n")
            << 1 << QStringList();
        // Without movements, each program is paired with its plan goals: 0001 with goal 7 (7001)
        // and 0025 with goal 8 under its inclusion law (7003); goal 9 is left out.
        QTest::newRow("ProgramaXIndicador in January: the plan's goals, no movement")
            << "ProgramaXIndicador" << kPlano << 1
            << QByteArray("1234567|0001|7001|7|7001|\r\n"
                          "1234567|0025|7001|8|7003|\r\n")
            << 1 << QStringList();
        // Only program 0001, moved as finalistic in March, is paired, with goal 7's March
        // alteration (7004). Program 0026, finalistic with no goals, brings rule 5015 and status
        // 0, while the non-finalistic 0025 and 0027 give nothing.
        QTest::newRow("ProgramaXIndicador in March: a finalistic program without goals flags the file")
            << "ProgramaXIndicador" << kPlano + kMovimentosPrograma << 3
            << QByteArray("1234567|0001|7001|7|7004|\r\n") << 0 << QStringList{"2|" + kFinalistico5015 + "0026)"};
        // Goal 7's cancellation by law 40 (2026-03-20) is written with the goal number padded to
        // 0007, followed by the shortened justification of kJustificativa.
        QTest::newRow("CancelamentoProgramaXIndicador: the justification cut before its line break goes")
            << "CancelamentoProgramaXIndicador" << kPlano << 3
            << QByteArray("1234567|0001|7001|0007|7004|2026-03-20|") + kJustificativa + "||\r\n" << 1 << QStringList();
        // Once law 40's cancellation is deleted, only goal 8's cancellation by law 50 is left; it
        // is dated March 2025, so nothing is written and the status is 2.
        QTest::newRow("CancelamentoProgramaXIndicador: the earlier plan's March cancellation is not sent")
            << "CancelamentoProgramaXIndicador" << kPlano + "DELETE FROM PPA_METAALT WHERE CODMETA = 7 AND CODLEI = 40;" << 3
            << QByteArray() << 2 << QStringList();
    }
    // No column is fetched here: the row is handed to orvtest::CasoDeLayout, with Planejamento as
    // the text passed to escreve.
    void programLayoutLines()
    {
        orvtest::CasoDeLayout m;
        m.escreve(QStringLiteral("Planejamento"));
    }

    // Two approved plans leave the plan's first year unknown: the run stops
    // naming the register, not with the database's error.
    void twoApprovedPlansStopTheRunByName()
    {
        // Law 11 is a second PPA law of type NV, next to law 10.
        MundoExportacao m(kPlano + "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI) VALUES (11, 'PPA', 'NV', "
                                   "'2022');");
        m.mes(1);
        m.seleciona("Programa");
        // gera must throw EAppError; reaching QFAIL means the run carried on.
        try {
            m.gera("Programa");
            QFAIL("the run went on");
        } catch (const EAppError &e) {
            // Only the message's opening is matched, and the whole message is printed if it
            // differs.
            QVERIFY2(e.message().startsWith("Há 2 leis do PPA aprovado"), qPrintable(e.message()));
        }
    }

    // The progress window of Programa says "PLANEJAMENTO"; the others the
    // module's text.
    void progressNoticeOfTheProgramLayouts()
    {
        // Both layouts are generated on one world, so m.janelas collects one title|layout entry
        // per run, in order.
        MundoExportacao m(kPlano);
        for (const char *l : {"Programa", "Indicador"}) {
            m.seleciona(l);
            m.gera(l);
        }
        QCOMPARE(m.janelas, (QStringList{"PLANEJAMENTO|Programa", "Planejamento|Indicador"}));
    }

    // Each row names a scan, a fixture, the month argument and the expected log; rows pass the
    // month both quoted ('03') and bare (03).
    void movementScans_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("log");

        // These two pieces join into the entry expected for a month without movements: leading
        // field 0, then the register name appended, e.g. MOVIMENTO PROGRAMA.
        const QString atualize = "|Execute o procedimento de atualização de sequência de códigos.\rMÓDULO Orvandel - ATU. "
                                 "SEQUÊNCIAS - ";
        const QString semSequencia = "0|Atualização de código sequencial para o arquivo não foi realizado.";
        // Builds one program movement of 2026-03-05 under law 10. The number is zero-padded to
        // four digits for PROGRAMA and reused as SEQ_ORDCRO, then tipo, finalistico and nota fill
        // %3 to %5. nota goes in unquoted, so NULL stays an SQL null and ' ' is a blank string;
        // e.g. programa(2, "2", "N", "' '") gives program 0002, sequence 2, alteration, not
        // finalistic, blank note.
        auto programa = [](int programa, const char *tipo, const char *finalistico, const char *nota) {
            return QString("INSERT INTO PR_MOVIMENTOPROGRAMA (IDPESSOA, PROGRAMA, CODLEI, SEQ_ORDCRO, TIPOMOV, DTMOV, "
                           "FINALISTICO, NOTA) VALUES (1234567, '%1', 10, %2, '%3', '2026-03-05', '%4', %5);")
                .arg(programa, 4, 10, QLatin1Char('0'))
                .arg(programa)
                .arg(tipo, finalistico, nota);
        };
        // The only movement is shifted from March to April, leaving March empty.
        QTest::newRow("program movements: none in the month")
            << "MovimentoPrograma_MSG" << programa(1, "1", "S", "NULL").replace("2026-03", "2026-04") << "'03'"
            << QStringList{semSequencia + atualize + "MOVIMENTO PROGRAMA"};
        const QString lei = "(CÓDIGO LEI Nº 10, PROGRAMA Nº ";
        // Inclusion 0001 with no note passes. Alteration 0002 with a blank note lacks its
        // justification (ERRO 5), and 0003's finalistic X is rejected (ERRO 10). Alteration 0004,
        // with a null note and an empty finalistic value, gets both errors in that order.
        QTest::newRow("program movements: inclusion without justification, alteration without, bad finalistic")
            << "MovimentoPrograma_MSG"
            << programa(1, "1", "S", "NULL") + programa(2, "2", "N", "' '") + programa(3, "1", "X", "NULL") +
                   programa(4, "2", "", "NULL")
            << "03"
            << QStringList{"2|ERRO 5: Não foi informado a justificativa na lei do programa. |CADASTRO DE LEI DO PPA/LDO " +
                               lei + "0002)",
                           "3|ERRO 10: Valor inválido para o programa finalístico.|CADASTRO DE PROGRAMA DO PPA/LDO " +
                               lei + "0003)",
                           "4|ERRO 5: Não foi informado a justificativa na lei do programa. |CADASTRO DE LEI DO PPA/LDO " +
                               lei + "0004)",
                           "4|ERRO 10: Valor inválido para o programa finalístico.|CADASTRO DE PROGRAMA DO PPA/LDO " +
                               lei + "0004)"};

        // Builds an indicator movement of goal 7 under law 40 dated 2026-03-20. After seq fills
        // %1, the remaining arguments go in the order mov, tipo, natureza, publico, nota, medida,
        // which is not the parameter order. publico and nota are unquoted, so callers pass '10',
        // NULL or ' '; medida is always quoted, so an empty one stays an empty string.
        auto indicador = [](int seq, const char *tipo, const char *natureza, const char *publico, const char *mov,
                            const char *nota, const char *medida) {
            return QString("INSERT INTO PR_MOVIMENTOINDICADOR (IDPESSOA, CODMETA, CODLEI, SEQ_ORDCRO, TIPOMOV, DTMOV, "
                           "TIPOINDICADOR, TIPONATUREZA, PUBLICOALVO, NOTA, MEDIDA) VALUES (1234567, 7, 40, %1, '%2', "
                           "'2026-03-20', '%3', '%4', %5, %6, '%7');")
                .arg(seq)
                .arg(mov, tipo, natureza, publico, nota, medida);
        };
        // kPlano holds no indicator movement, so March is empty.
        QTest::newRow("indicator movements: none in the month")
            << "MovimentoIndicador_INCONS" << kPlano << "'03'"
            << QStringList{semSequencia + atualize + "MOVIMENTO INDICADOR"};
        const QString meta = ", PROGRAMA Nº 0001, META (INDICADOR) Nº 7)";
        const QString e16 = "|ERRO 16: A combinação entre Tipo de Indicador e Natureza do Indicador não existe na tabela "
                            "padrão do TCE. \rTabela padrão TCE TipoXNaturezaIndicador|MÓDULO PPA - CADASTRO DE "
                            "PROGRAMAS DO PPA/LDO - (CÓDIGO LEI Nº 40" + meta;
        const QString publico = "|MÓDULO PPA - CADASTRO DE PROGRAMAS E METAS DO PPA \r(PROGRAMA Nº 0001, INDICADOR Nº 7)";
        const QString e17 = "|ERRO 17: O tipo do público alvo não existe na tabela padrão do TCE.\rTabela padrão TCE "
                            "TipoPublicoAlvo" + publico;
        // Row 1, an inclusion like kMovimentosIndicador's second, logs nothing. Row 2 trips the
        // type/nature combination and public 0; row 3 trips public 11, an alteration's blank
        // justification and unit 14. Row 4 trips only the missing public; row 5 trips public A,
        // movement type 3's null justification and the empty unit. Entries follow row order.
        QTest::newRow("indicator movements: every rule")
            << "MovimentoIndicador_INCONS"
            << kPlano + indicador(1, "5", "S", "'10'", "1", "NULL", "999") + indicador(2, "5", "E", "'0'", "1", "NULL", "13") +
                   indicador(3, "1", "E", "'11'", "2", "' '", "14") + indicador(4, "999", "O", "NULL", "2", "'NOTA'", "1") +
                   indicador(5, "7", "H", "'A'", "3", "NULL", "")
            << "'03'"
            << QStringList{"2" + e16, "2" + e17, "3" + e17,
                           "3|ERRO 19: Não foi informado a justificativa na lei ligada ao indicador e programa. |MÓDULO "
                           "PPA - CADASTRO DE LEI DO PPA/LDO (CÓDIGO LEI Nº 40, PROGRAMA Nº 0001)",
                           "3|ERRO 1457: Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE. "
                           "|MÓDULO PPA - CADASTRO DE UNIDADE DE MEDIDA (CÓDIGO LEI Nº 40" + meta,
                           "4|ERRO 17: O tipo do público alvo não foi informado no cadastro." + publico, "5" + e17,
                           "5|ERRO 19: Não foi informado a justificativa na lei ligada ao indicador e programa. |MÓDULO "
                           "PPA - CADASTRO DE LEI DO PPA/LDO (CÓDIGO LEI Nº 40, PROGRAMA Nº 0001)",
                           "5|ERRO 1457: Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE. "
                           "|MÓDULO PPA - CADASTRO DE UNIDADE DE MEDIDA (CÓDIGO LEI Nº 40" + meta};
        // Unlike the program and indicator scans, an empty month logs nothing here.
        QTest::newRow("finalistic programs: none moved in the month")
            << "ProgramaXIndicador_MSG_FECHAMENTO" << kPlano << "'03'" << QStringList();
        // A goal anywhere in the plan counts, whatever its law or year.
        QTest::newRow("finalistic programs: with goals and without")
            << "ProgramaXIndicador_MSG_FECHAMENTO"
            << kPlano + programa(25, "1", "S", "NULL") + programa(31, "1", "S", "NULL") + programa(32, "1", "N", "NULL")
            << "03" << QStringList{"2|" + kFinalistico5015 + "0031)"};
    }
    // Each branch calls one scan for entity 1234567 and year 2026 with the row's month, and names
    // the file whose findings are compared.
    void movementScans()
    {
        QFETCH(QString, check);
        QFETCH(QString, fixture);
        QFETCH(QString, mes);
        QFETCH(QStringList, log);
        MundoExportacao m(fixture);
        bool achou = false;
        QString arquivo;
        if (check == "MovimentoPrograma_MSG") {
            achou = MovimentoPrograma_MSG("1234567", mes, "2026");
            arquivo = "MovimentoPrograma";
        } else if (check == "MovimentoIndicador_INCONS") {
            achou = MovimentoIndicador_INCONS("1234567", mes, "2026");
            arquivo = "MovimentoIndicador";
        } else {
            achou = ProgramaXIndicador_MSG_FECHAMENTO("1234567", mes, "2026");
            arquivo = "ProgramaXIndicador";
        }
        orvtest::confereAchados(achou, arquivo, log);
    }

    // Fixtures insert only CODMETA and OBJET_MILENIO into PPA_METAS.
    void millenniumGoals_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("log");
        QString seteObjetivos;
        // Goals 10, 20, up to 70 carry objectives 1 to 7, one each.
        for (int i = 1; i <= 7; ++i)
            seteObjetivos += QString("INSERT INTO PPA_METAS (CODMETA, OBJET_MILENIO) VALUES (%1, %2);").arg(i * 10).arg(i);
        // Goal 99 repeats objective 3, so objective 8 is still absent and rule 5025 is expected
        // once.
        QTest::newRow("goals 1 to 7 used: goal 8 missing")
            << seteObjetivos + "INSERT INTO PPA_METAS (CODMETA, OBJET_MILENIO) VALUES (99, 3);"
            // LINHA: the cursor rests where the last goal found left it.
            << QStringList{"7|REGRA 5025: Objetivo do milênio Nº 8 não foi cadastrado na Meta/Indicador do PPA|Informe o "
                           "objetivo do milênio para o indicador do PPA.\rMÓDULO PPA - CADASTRO DE METAS/PROGRAMAS DO PPA"};
        // Objective 8 on goal 80 completes 1 to 8, and the check logs nothing.
        QTest::newRow("every goal used") << seteObjetivos + "INSERT INTO PPA_METAS (CODMETA, OBJET_MILENIO) VALUES (80, 8);"
                                         << QStringList();
    }
    void millenniumGoals()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, log);
        MundoExportacao m(fixture);
        // Only when the findings match does the test go on to require that the scan leaves CdsAux3
        // closed and without index field names.
        if (!orvtest::confereAchados(MedidaEsperadaObjetivoMilenio_MSG5025(), "MedidaEsperadaObjetivoMilenio", log))
            return;
        QVERIFY(!DM->CdsAux3.Active());
        QCOMPARE(DM->CdsAux3.IndexFieldNames(), QString());
    }

    // Each row gives one record, as strings for OBJET_MILENIO, CODMETA and MEDIDA, and the check
    // to run on it.
    void goalRecordChecks_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QVariantList>("linha");  // OBJET_MILENIO, CODMETA, MEDIDA
        QTest::addColumn<QStringList>("log");
        const QString tela = "|MÓDULO PPA - CADASTRO DE PROGRAMAS E METAS DO PPA \r(OBJETIVO DO MILÊNIO Nº ";
        // The indicator check accepts objective 8 and rejects 9 with ERRO 47; the expected-measure
        // check rejects objective 0 and unit 14 but passes objective 1 with unit 999.
        QTest::newRow("indicator: goal 8") << "IndicadorXObjetivoMilenio_MSG" << QVariantList{"8", "7", "1"} << QStringList();
        QTest::newRow("indicator: goal 9")
            << "IndicadorXObjetivoMilenio_MSG" << QVariantList{"9", "7", "1"}
            << QStringList{"1|ERRO 47: O código do Objetivo do Milênio não existe na Tabela padrão TCE ObjetivoMilenio" +
                           tela + "9 INFORMADO PARA A META (INDICADOR) Nº )7"};
        QTest::newRow("expected measure: goal 0 and unit 14")
            << "MedidaEsperadaObjetivoMilenio_MSG" << QVariantList{"0", "7", "14"}
            << QStringList{"1|ERRO 49: O código do Objetivo do Milênio não existe na Tabela padrão TCE ObjetivoMilenio" +
                               tela + "0)",
                           "1|ERRO 50: Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE "
                           "UnidadeMedida. |MÓDULO PPA - CADASTRO DE UNIDADE DE MEDIDA (CÓDIGO TIPO MEDIDA Nº 14)"};
        QTest::newRow("expected measure: goal 1 and unit 999")
            << "MedidaEsperadaObjetivoMilenio_MSG" << QVariantList{"1", "7", "999"} << QStringList();
        // Programa_MSG is expected to log nothing for an empty record.
        QTest::newRow("program: no rule") << "Programa_MSG" << QVariantList{"", "", ""} << QStringList();
    }
    // MundoExportacao gets no fixture here; the record under test comes from the one-row dataset
    // built by umaLinha.
    void goalRecordChecks()
    {
        QFETCH(QString, check);
        QFETCH(QVariantList, linha);
        QFETCH(QStringList, log);
        MundoExportacao m;
        TClientDataSet ds;
        umaLinha(ds, {"OBJET_MILENIO", "CODMETA", "MEDIDA"}, linha);
        bool achou = false;
        // The default file name serves both the expected-measure and the Programa_MSG branches;
        // only the indicator branch replaces it.
        QString arquivo = "MedidaEsperadaObjetivoMilenio";
        if (check == "IndicadorXObjetivoMilenio_MSG") {
            achou = IndicadorXObjetivoMilenio_MSG(ds);
            arquivo = "IndicadorXObjetivoMilenio";
        } else if (check == "MedidaEsperadaObjetivoMilenio_MSG") {
            achou = MedidaEsperadaObjetivoMilenio_MSG(ds);
        } else {
            achou = Programa_MSG(ds);
        }
        orvtest::confereAchados(achou, arquivo, log);
    }

    void actionLayoutLines_data()
    {
        orvtest::colunasDoCaso();
        // abertura sits between the case and file columns and is copied into _CkAbertura before
        // escreve; only the opening-remittance row sets it.
        QTest::addColumn<bool>("abertura");
        orvtest::colunasDoArquivo();

        // January lists each action with every law it belongs to: 0101 with the plan and program
        // 1's guidelines law, 0102 with the miscellaneous law and the plan, and 0103 with
        // inclusion law 30. Every line carries 1234567, even for the chamber's action 102.
        QTest::newRow("Acao in January: the plan's actions of every entity")
            << "Acao" << kAcoes << 1 << false
            << QByteArray("1234567|0101|7001|\r\n"
                          "1234567|0101|7002|\r\n"
                          "1234567|0102|7009|\r\n"
                          "1234567|0102|7001|\r\n"
                          "1234567|0103|7003|\r\n")
            << 1 << QStringList();
        // March brings action 101 under law 40 (altered 2026-03-20) and 103 under law 30 (included
        // 2026-03-10); action 102's alteration by law 50, dated March 2025, is left out.
        QTest::newRow("Acao in March: the month's alteration and inclusion, not last year's")
            << "Acao" << kAcoes << 3 << false
            << QByteArray("1234567|0101|7004|\r\n"
                          "1234567|0103|7003|\r\n")
            << 1 << QStringList();
        // Action 102's March row has no law code, yet it is written with 7009, the court code of
        // law 90 named on the action. The November 2025 row is included because its ENVIOTCE is
        // 03, and its FUNCAO 8 is padded to 08. The April row (ENVIOTCE 04) and the March 2025 row
        // are absent.
        QTest::newRow("MovimentoAcao: by date of the month or by send month")
            << "MovimentoAcao" << kAcoes + kMovimentosAcao << 3 << false
            << QByteArray("1234567|0102|7009|01|2026-03-02|2|1234567|10|301|2026|01|01|2|1|TRANSPORTE|12|1|2026-01-01|"
                          "2029-12-31|7009|AMPLIA\xc7\xc3O|\r\n"
                          "1234567|0101|7001|01|2025-11-10|1|1234567|08|244|2026|02|99|1|2|ASSIST\xca" "NCIA|5|999|"
                          "2026-01-01||||\r\n")
            << 1 << QStringList();
        // Only action 101's March alteration is paired: its law 40 (7004) with program 0001 under
        // the approved plan (7001).
        QTest::newRow("AcaoXPrograma in March: the month's alteration")
            << "AcaoXPrograma" << kAcoes << 3 << false << QByteArray("1234567|0101|7004|0001|7001|\r\n") << 1
            << QStringList();
        // For the guidelines and miscellaneous laws the same code stands on both sides
        // (7002|0001|7002, 7009|0025|7009), while action 103, included by law 30, is paired with
        // program 0025 under 7001.
        QTest::newRow("AcaoXPrograma in January: guidelines, miscellaneous and plan laws")
            << "AcaoXPrograma" << kAcoes << 1 << false
            << QByteArray("1234567|0101|7002|0001|7002|\r\n"
                          "1234567|0102|7009|0025|7009|\r\n"
                          "1234567|0101|7001|0001|7001|\r\n"
                          "1234567|0102|7001|0025|7001|\r\n"
                          "1234567|0103|7003|0025|7001|\r\n")
            << 1 << QStringList();
        // Action 101's cancellation under law 40 carries 2026-03-20, the shortened justification
        // and 7004 again at the end.
        QTest::newRow("CancelamentoAcaoXPrograma in March: the month's cancellation")
            << "CancelamentoAcaoXPrograma" << kAcoes << 3 << false
            << QByteArray("1234567|0101|7004|0001|7001|2026-03-20|") + kJustificativa + "|7004|\r\n" << 1
            << QStringList();
        // In January, action 102's cancellation by law 50, dated 2025-03-15, is sent with both law
        // code fields empty and its justification whole.
        QTest::newRow("CancelamentoAcaoXPrograma in January: a miscellaneous law has no plan law code")
            << "CancelamentoAcaoXPrograma" << kAcoes << 1 << false
            << QByteArray("1234567|0102||0025||2025-03-15|DO PLANO ANTERIOR||\r\n") << 1 << QStringList();
        // Moving law 40's ANOINI back to 2024 and giving it a 2024 court code (7044) makes action
        // 101's March line appear four times, for 2024 to 2027, each with 7044 rather than 7004.
        QTest::newRow("AcaoAno in March: four passes from the plan's first year, its law of that year")
            << "AcaoAno"
            << kAcoes + "UPDATE PPA_CADASTRO SET ANOINI = '2024' WHERE CODLEI = 40;"
                        "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) "
                        "VALUES (7044, 40, 'PPA_CADASTRO', 'N', '2024');"
            << 3 << false
            << QByteArray("1234567|0101|7044|2024|\r\n"
                          "1234567|0101|7044|2025|\r\n"
                          "1234567|0101|7044|2026|\r\n"
                          "1234567|0101|7044|2027|\r\n")
            << 1 << QStringList();
        // The law 10 row of 2027 comes before the law 40 row of 2026, so law sorts ahead of year.
        // Sequence 1 is padded to 01 while 123 keeps three digits. METAFISICA has 11 characters
        // before the point (-5 becomes -0000000005.00) and RECURSO has 13 (1500.5 becomes
        // 0000000001500.50). The April row is absent, and the -5 goal sets status 0.
        QTest::newRow("MovimentoAcaoAno: sorted by action, law and year; a negative goal flags the file")
            << "MovimentoAcaoAno" << kAcoes + kMovimentosAcaoAno << 3 << false
            << QByteArray("1234567|0101|7001|2027|01|2026-03-05|1|00000000010.00|0000000000000.00|||\r\n"
                          "1234567|0101|7004|2026|123|2026-03-20|2|-0000000005.00|0000000001500.50|7004|REVIS\xc3O|\r\n")
            << 0
            << QStringList{"2|ERRO 68: A Meta Física apresenta valor negativo |MÓDULO PPA - CADASTRO DE PROGRAMAS E AÇÕES "
                           "DO PPA \r(CÓDIGO LEI Nº 40, AÇÃO Nº 101, COM VALOR DA META FÍSICA -5 )"};
        // The approved plan's first year (1000) against a journal of 999.99.
        const QString diferenca =
            kAcoes + kDiario.arg("999.99") + kMovimentoDeJaneiro +
            "INSERT INTO PR_MOVIMENTOACAOANO (IDPESSOA, CODACAO, CODLEI, ANO, SEQ_ORDCRO, DTMOV, TIPOMOV, METAFISICA, "
            "RECURSO, TABELA) VALUES (1234567, 101, 10, 2026, 1, '2026-01-02', '1', 10, 1000, 'PPA_CADASTRO');";
        // Both January rows write this single line; only the status and the log differ between
        // them.
        const QByteArray janeiro("1234567|0101|7001|2026|01|2026-01-02|1|00000000010.00|0000000001000.00|||\r\n");
        // With abertura set, the plan's 1000 for action 101 is compared with the town hall's
        // 999.99 on the 511 account. The 77 credit on another account and the chamber's 500 are
        // left out, so rule 5031 is logged and the status is 0.
        QTest::newRow("MovimentoAcaoAno in the opening remittance: plan and journal differ")
            << "MovimentoAcaoAno" << diferenca << 1 << true << janeiro << 0
            << QStringList{kRegra5031.arg("1.000,00", "999,99")};
        // The same data without abertura skip the comparison: status 1 and no entry.
        QTest::newRow("MovimentoAcaoAno in a January monthly run: no comparison")
            << "MovimentoAcaoAno" << diferenca << 1 << false << janeiro << 1 << QStringList();
    }
    void actionLayoutLines()
    {
        QFETCH(bool, abertura);

        orvtest::CasoDeLayout m;
        m.g->_CkAbertura = abertura;
        m.escreve(QString());
    }

    // AcaoAno's progress bar counts every line of the four passes.
    void acaoAnoCountsFourStepsARow()
    {
        MundoExportacao m(kAcoes);
        m.mes(1);
        QList<int> totais;
        // Keeps the count passed with each TOTAL notice and ignores every other notice.
        m.g->_Aguarde = [&totais](const QString &c, const QString &, const QString &, int n) {
            if (c == "TOTAL")
                totais << n;
        };
        m.seleciona("AcaoAno");
        m.gera("AcaoAno");
        // January's Acao has five lines (101 twice, 102 twice, 103 once), and AcaoAno writes each
        // for four years: 5 × 4 = 20 lines, announced as a single total of 20.
        QCOMPARE(totais, QList<int>{20});
        QCOMPARE(m.conteudo("AcaoAno.txt").count("\r\n"), 20);
        QVERIFY(m.conteudo("AcaoAno.txt").startsWith("1234567|0101|7001|2026|\r\n"));
        QVERIFY(m.conteudo("AcaoAno.txt").endsWith("1234567|0103|7003|2029|\r\n"));
    }

    void actionMovementScan_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("log");
        // Builds a movement of action 101 under law 10 dated 2026-03-02. After seq, the arguments
        // fill %2 to %8 in the order mov, natureza, execucao, tipo, produto, medida, nota. Only
        // mov and medida are quoted by the template, so callers give the others as '99', NULL or '
        // '.
        auto movimento = [](int seq, const char *natureza, const char *execucao, const char *tipo, const char *produto,
                            const char *medida, const char *mov, const char *nota) {
            return QString("INSERT INTO PR_MOVIMENTOACAO (IDPESSOA, CODACAO, CODLEI, SEQ_ORDCRO, TIPOMOV, DTMOV, NATUREZA, "
                           "TIPOEXECUCAO, TIPOACAO, CODPRODUTO, MEDIDA, NOTA) VALUES (1234567, 101, 10, %1, '%2', "
                           "'2026-03-02', %3, %4, %5, %6, '%7', %8);")
                .arg(seq)
                .arg(mov, natureza, execucao, tipo, produto, medida, nota);
        };
        // Project/activity 5, with unit UN, is linked to action 101; the unit entry below names it
        // by that SIGLA.
        const QString base = kAcoes + "INSERT INTO TABPROJATIV (PROJATIV, UNIDADE) VALUES (5, 'UN');"
                                      "UPDATE PPA_ACOES SET PROJATIV = 5 WHERE CODACAO = 101;";
        QTest::newRow("none in the month")
            << base << QStringList{"0|Atualização de código sequencial para o arquivo não foi realizado.|Execute o "
                                   "procedimento de atualização de sequência de códigos.\rMÓDULO Orvandel - ATU. "
                                   "SEQUÊNCIAS - MOVIMENTO AÇÃO"};
        const QString R = "|MÓDULO PPA - INFORMAR IMEDIATAMENTE O SUPORTE DA Quelmaro.\r(PROGRAMA Nº 0001, AÇÃO Nº 101)";
        // Only row 2 is expected to log: the UN unit, nature 4 against both the project/activity
        // and the standard table, null execution and action types, and an alteration's blank
        // justification. Rows 1 and 3, inclusions with a null note, log nothing.
        QTest::newRow("every rule")
            << base + movimento(1, "'99'", "'99'", "'7'", "'1'", "999", "1", "NULL") +
                   movimento(2, "'4'", "NULL", "NULL", "NULL", "14", "2", "' '") +
                   movimento(3, "NULL", "'1'", "'99'", "'2'", "1", "1", "NULL")
            << QStringList{"2|Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE. |MÓDULO PPA - "
                           "CADASTRO DE UNIDADE DE MEDIDA (SIGLA UN)",
                           "2|ERRO 36: O código da Natureza da Ação não existe na tabela padrão do TCE. |MÓDULO PPA - "
                           "CADASTRO DE PROJETO E ATIVIDADE.\r(PROGRAMA Nº 0001, AÇÃO Nº 101, PROJETO ATIVIDADE Nº 5)",
                           "2|ERRO 36: O código da Natureza da Ação não existe na tabela padrão do TCE.\rTabela padrão TCE "
                           "NaturezaAcao" + R,
                           "2|ERRO 37: O código do Tipo de Execução da Ação não existe na tabela padrão do TCE.\rTabela "
                           "padrão TCE TipoExecucaoAcao" + R,
                           "2|ERRO 38: O código do Tipo da Ação não existe na tabela padrão do TCE.\rTabela padrão TCE "
                           "TipoAcao" + R,
                           "2|ERRO 41: Não foi informado a justificativa na lei do programa. |CADASTRO DE LEI DO PPA/LDO "
                           "(CÓDIGO LEI Nº 10, PROGRAMA Nº 0001, AÇÃO Nº 101)"};
    }
    // The scan runs for entity 1234567, month '03', year 2026.
    void actionMovementScan()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, log);
        MundoExportacao m(fixture);
        orvtest::confereAchados(MovimentoAcao_MSG("1234567", "'03'", "2026"), "MovimentoAcao", log);
    }

    // Each row gives journal and movement SQL dated January 2026, the year to check and the
    // expected entries.
    void planAgainstJournal_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QStringList>("log");
        // A 1000.00 debit equals action 101's ANO1 of 1000, so nothing is logged.
        QTest::newRow("equal: silent") << kDiario.arg("1000.00") + kMovimentoDeJaneiro << "2026" << QStringList();
        // A one-cent difference is enough to log rule 5031.
        QTest::newRow("one cent apart") << kDiario.arg("1000.01") + kMovimentoDeJaneiro << "2026"
                                        << QStringList{kRegra5031.arg("1.000,00", "1.000,01")};
        // Two movements of one action count it once.
        QTest::newRow("the plan's third year, two movements of the action")
            << kDiario.arg("3000.00") + kMovimentoDeJaneiro + kMovimentoDeJaneiro << "2028" << QStringList();
        // With no movement of action 101 the plan side is 0,00 against 15,50, and the entry's
        // leading 1 becomes 0.
        QTest::newRow("no movement: nothing against the journal")
            << kDiario.arg("15.5") << "2026" << QStringList{kRegra5031.arg("0,00", "15,50").replace("1|", "0|")};
    }
    void planAgainstJournal()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, ano);
        QFETCH(QStringList, log);
        // QString::replace changes fixture in place, moving every 2026-01- date to the row's year.
        // For the 2028 row, action 101's ANO3 of 3000 then meets a 3000 debit.
        MundoExportacao m(kAcoes + fixture.replace("2026-01-", ano + "-01-"));
        // CADCLI's MEXER is set to the same year before the scan for month 01 runs.
        DM->Conexao.ExecSQL("UPDATE CADCLI SET MEXER = '" + ano + "'");
        orvtest::confereAchados(MovimentoAcaoAno_INCONS("1234567", "01", ano), "MovimentoAcaoAno", log);
    }

    // The demo town hall in January through the monthly run: every file of
    // the plan's program, indicator and action layouts written, nothing found, the module's log saved; the
    // inconsistency check's scans of the group find nothing either.
    void demoRunIsClean()
    {
        // The demo database is built from three scripts, applied in this order.
        MundoExportacao m(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_cadastros.sql") +
                          orvtest::dbScript("demo/drav_planejamento.sql"));
        const QStringList grupo = {"Programa",
                                   "MovimentoPrograma",
                                   "Indicador",
                                   "MovimentoIndicador",
                                   "MedidaEsperadaIndicador",
                                   "ProgramaXIndicador",
                                   "CancelamentoProgramaXIndicador",
                                   "Acao",
                                   "MovimentoAcao",
                                   "AcaoXPrograma",
                                   "CancelamentoAcaoXPrograma",
                                   "AcaoAno",
                                   "MovimentoAcaoAno"};
        // Entity 001, January, output to the world's folder, with the 13 layouts selected in
        // grupo's order.
        ParametrosExecucao p;
        p.entidade = "001";
        p.mes = 1;
        p.pasta = m.saida;
        for (const QString &l : grupo)
            p.selecao.emplace_back(l, true);
        // The run must report itself ready before the dispatchers are replaced and Executa is
        // called.
        QCOMPARE(m.g->IniciaExecucao(p), InicioExecucao::Pronta);
        // Only the planning dispatcher is left, so Executa runs the planning group alone.
        m.g->Dispatchers = {[](TDmGerar &g) { g.GERA_PLANEJAMENTO(); }};
        m.g->Executa();
        QCOMPARE(m.conclui().situacao, FimExecucao::Concluida);

        // The module's other layouts are listed as not selected (4).
        QStringList gravados;
        // Each remaining file must have status 1. Its name, stripped of its four-character
        // extension (Programa.txt becomes Programa), must match grupo in order.
        for (m.g->CdsArquivos.First(); !m.g->CdsArquivos.Eof(); m.g->CdsArquivos.Next()) {
            if (m.campo("STATUS").toInt() == 4)
                continue;
            gravados << m.campo("ARQUIVO").toString().chopped(4);
            QCOMPARE(m.campo("STATUS").toInt(), 1);
        }
        QCOMPARE(gravados, grupo);
        QCOMPARE(DM_TCE->CdsLogErros.RecordCount(), 0);
        QVERIFY(!m.g->ExisteErro);
        QVERIFY(QFile::exists(m.dados + "ERROLOG_PLA.XML"));
        // The demo's Programa.txt lists entity 4125's programs 0010 and 0020, each with its law
        // codes.
        QCOMPARE(m.conteudo("Programa.txt"), QByteArray("4125|0010|1102|\r\n"
                                                        "4125|0010|1101|\r\n"
                                                        "4125|0020|1101|\r\n"
                                                        "4125|0020|1104|\r\n"));

        // The scans run again for entity 4125 and month 01; each must find nothing, and the error
        // log must still be empty afterwards.
        QVERIFY(!MovimentoPrograma_MSG("4125", "01", "2026"));
        QVERIFY(!MovimentoIndicador_INCONS("4125", "01", "2026"));
        QVERIFY(!ProgramaXIndicador_MSG_FECHAMENTO("4125", "01", "2026"));
        QVERIFY(!MedidaEsperadaObjetivoMilenio_MSG5025());
        QVERIFY(!MovimentoAcao_MSG("4125", "01", "2026"));
        QVERIFY(!MovimentoAcaoAno_INCONS("4125", "01", "2026"));
        QCOMPARE(DM_TCE->CdsLogErros.RecordCount(), 0);
    }
};
// The .moc include after this line is needed because this .cpp file itself declares a Q_OBJECT
// class.
ORV_TEST(TestPlanejamento)
#include "tst_planejamento.moc"
