// The planning module's projects and activities, the correlations of the
// plan's actions, the plan's evaluation, its revenue projection and the
// revisions.
#include "common/TestRegistry.h"
#include "fixtures/MundoExportacao.h"
#include "platform/text/Errors.h"

#include <QTest>

namespace {
// The plan laws: the approved plan 2026-2029 (10), the guidelines law (20),
// an inclusion (30) and an alteration (40) starting in March 2026, and an
// alteration of the earlier plan that started in March 2025 (50); two
// miscellaneous laws (90, 91). Their court codes of the working year (law
// 10 has another of 2025).
const QString kLeis = QStringLiteral(
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI) VALUES (10, 'PPA', 'NV', '2026');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI) VALUES (20, 'LDO', 'NV', '2026');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, DTINIALT, JUSTIFICA) "
    "VALUES (30, 'PPA', 'IN', '2026', '2026-03-10', 'INCLUSÃO DE AÇÃO');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, DTINIALT, JUSTIFICA) "
    "VALUES (40, 'PPA', 'AL', '2026', '2026-03-20', 'CANCELAMENTO D''ÁGUA' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
    "LPAD('', 229, 'X') || 'YYYYYYYYYY');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, DTINIALT, JUSTIFICA) "
    "VALUES (50, 'PPA', 'AL', '2022', '2025-03-15', 'DO PLANO ANTERIOR');"
    "INSERT INTO CAD_LEISDIVERSAS (CODLEI, ANOINI) VALUES (90, '2026');"
    "INSERT INTO CAD_LEISDIVERSAS (CODLEI, ANOINI) VALUES (91, '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (6001, 10, 'PPA_CADASTRO', 'N', '2025');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL, ESCOPO_COD) "
    "VALUES (7001, 10, 'PPA_CADASTRO', 'N', '2026', 1);"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (7002, 20, 'PPA_CADASTRO', 'N', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (7003, 30, 'PPA_CADASTRO', 'N', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (7004, 40, 'PPA_CADASTRO', 'N', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (7005, 50, 'PPA_CADASTRO', 'N', '2026');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL, ESCOPO_COD) "
    "VALUES (7009, 90, 'CAD_LEISDIVERSAS', 'N', '2026', 4);"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) "
    "VALUES (7091, 91, 'CAD_LEISDIVERSAS', 'N', '2026');");

// The town hall (TIPO 1) and the chamber. Program 1 has the same code in
// the plan and in the guidelines law (correlated), program 25 does not and
// has a miscellaneous law. Actions of the town hall: 101 (of program 1),
// 103 (included in March), 104 (of program 25); of the chamber: 102 (of a
// miscellaneous law). Alterations of March 2026: 101 and 103 excluded, 104
// altered; 102 excluded by the earlier plan in March 2025.
const QString kAcoes = kLeis + QStringLiteral(
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '1234567');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '7654321');"
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, CODLEI_LDO, PPA, LDO) VALUES (1, '0001', 10, 20, 'S', 'S');"
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, PPA, LDO, CODLEI_SUBTIPO) VALUES (2, '0025', 10, 'S', 'N', 91);"
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, TIPO_LANC, PROJATIV, FUNCAO, SUBFUNCAO, ORGAO, "
    "UNIDADE, SEQ_ORDCRO_NCORR, ACAO2012_PR, VERSAO2012_PR) VALUES (101, 1, 10, 1, 'NV', 2001, '10', '301', '02', '01', "
    "3, 17, 2);"
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, CODLEI_DIVERSAS, EMPRESA, TIPO_LANC, PROJATIV, FUNCAO, "
    "SUBFUNCAO, ORGAO, UNIDADE) VALUES (102, 2, 10, 90, 2, 'NV', 2002, '12', '361', '03', '02');"
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, TIPO_LANC, PROJATIV, FUNCAO, SUBFUNCAO, ORGAO, "
    "UNIDADE, SEQ_ORDCRO_NCORR) VALUES (103, 2, 30, 1, 'IN', 2003, '04', '122', '02', '01', 5);"
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, TIPO_LANC, PROJATIV, FUNCAO, SUBFUNCAO, ORGAO, "
    "UNIDADE, SEQ_ORDCRO_NCORR) VALUES (104, 2, 10, 1, 'NV', 2004, '04', '122', '02', '01', 2);"
    "INSERT INTO PPA_ACAOALT (CODALT, CODACAO, CODPROG, CODLEI, SITUACAO, SEQ_ORDCRO_NCORR) VALUES (1, 101, 1, 40, 'EX', 7);"
    "INSERT INTO PPA_ACAOALT (CODALT, CODACAO, CODPROG, CODLEI, SITUACAO, SEQ_ORDCRO_NCORR) VALUES (2, 102, 2, 50, 'EX', 8);"
    "INSERT INTO PPA_ACAOALT (CODALT, CODACAO, CODPROG, CODLEI, SITUACAO, SEQ_ORDCRO_NCORR) VALUES (3, 104, 2, 40, 'AL', 4);"
    "INSERT INTO PPA_ACAOALT (CODALT, CODACAO, CODPROG, CODLEI, SITUACAO, SEQ_ORDCRO_NCORR) VALUES (4, 103, 2, 40, 'EX', 6);");

// An action of program 1 included by the law of March (105), and action
// 104 under a miscellaneous law.
const QString kInclusaoCorrelacionada = QStringLiteral(
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, TIPO_LANC) VALUES (105, 1, 30, 1, 'IN');"
    "UPDATE PPA_ACOES SET CODLEI_DIVERSAS = 90 WHERE CODACAO = 104;");
// Action 101 under a miscellaneous law.
const QString kAcao101Diversa = QStringLiteral("UPDATE PPA_ACOES SET CODLEI_DIVERSAS = 90 WHERE CODACAO = 101;");

// The first 250 characters of law 40's justification, without its line
// break.
const QByteArray kJustificativa = QByteArray("CANCELAMENTO D'\xc1GUA") + QByteArray(229, 'X');
// The fixed description the non-correlated layouts end each line with, compared byte for byte, so
// the output's encoding of the accented letter must match this escape exactly.
const QByteArray kNaoCorrelacionado("N\xc3O CORRELACIONADO");

// Projects and activities: unsent, sent as "N", sent, with an empty flag;
// the budget lines of 2001 (the same classification as action 101) and of
// 2004 (another organ than action 104's).
const QString kProjetos = kAcoes + QStringLiteral(
    "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES (2001, 'ATENÇÃO BÁSICA');"
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, ENVIADO_TCE) VALUES (2002, 'TRANSPORTE D''ÁGUA', 'N');"
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, ENVIADO_TCE) VALUES (2003, 'JÁ ENVIADO', 'S');"
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, ENVIADO_TCE) VALUES (2004, 'REDE' || ASCII_CHAR(10) || 'NOVA', '');"
    "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES (2005, 'SEM USO');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) "
    "VALUES (1, 1, '02', '01', '10', '301', '0001', '2001');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) "
    "VALUES (2, 1, '09', '01', '04', '122', '0025', '2004');");

// The evaluation: the plan law 10 registered for 2025 alone (the look-up
// has no year), program 10, actions 201 and 202 of the town hall valid at
// the year's end and 203 excluded by the alteration of June (law 40);
// goals alike, 304 included by a law of March 2014 (whose plan ended in
// 2017) and 305 by a law that only starts in 2027. The budget line of
// action 201's classification, an extra-budgetary line of account 3211 and
// one of another account; settlements on each, a reversal, and one of a
// commitment carried over from project 2009.
const QString kAvaliacao = QStringLiteral(
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '1234567');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI) VALUES (10, 'PPA', 'NV', '2026');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, DTINIALT) VALUES (30, 'PPA', 'IN', '2014', '2014-03-10');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, DTINIALT) VALUES (40, 'PPA', 'AL', '2026', '2026-06-30');"
    "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, DTINIALT) VALUES (50, 'PPA', 'IN', '2026', '2027-02-01');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (6001, 10, 'PPA_CADASTRO', 'N', '2025');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, EXCLUIDO_VESPRA, ANOINICIAL) VALUES (6003, 30, 'PPA_CADASTRO', 'N', '2014');"
    "INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI) VALUES (1, '0010', 10);"
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, CATEGORIA, FUNCAO, SUBFUNCAO, "
    "PROJATIV, FONGRUPO, FONCODIGO) VALUES (201, 1, 10, 1, '02', '02', '01', '3', '10', '301', 2001, 1, 110);"
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, CATEGORIA, FUNCAO, SUBFUNCAO, "
    "PROJATIV, FONGRUPO, FONCODIGO) VALUES (202, 1, 10, 1, '02', '02', '01', '3', '10', '301', 2002, 1, 110);"
    "INSERT INTO PPA_ACOES (CODACAO, CODPROG, CODLEI, EMPRESA, PROJATIV) VALUES (203, 1, 10, 1, 2003);"
    "INSERT INTO PPA_ACAOALT (CODALT, CODACAO, CODPROG, CODLEI, SITUACAO) VALUES (1, 203, 1, 40, 'EX');"
    "INSERT INTO PPA_ACOES_EXEC (CODACAO, INDICEDEZ) VALUES (201, 95.5);"
    "INSERT INTO PPA_ACOES_EXEC (CODACAO, INDICEDEZ) VALUES (203, 1);"
    "INSERT INTO PPA_ACOES_APURA (CODACAO, MES, METAREALIZADA) VALUES (201, '11', 40);"
    "INSERT INTO PPA_ACOES_APURA (CODACAO, MES, METAREALIZADA) VALUES (201, '12', 5.5);"
    "INSERT INTO PPA_ACOES_APURA (CODACAO, MES, METAREALIZADA) VALUES (203, '12', NULL);"
    "INSERT INTO PPA_METAS (CODMETA, CODLEI, CODPROG) VALUES (301, 10, 1);"
    "INSERT INTO PPA_METAS (CODMETA, CODLEI, CODPROG) VALUES (302, 10, 1);"
    "INSERT INTO PPA_METAS (CODMETA, CODLEI, CODPROG) VALUES (303, 10, 1);"
    "INSERT INTO PPA_METAALT (CODMETA, CODPROG, CODLEI, SITUACAO) VALUES (303, 1, 40, 'EX');"
    "INSERT INTO PPA_METAS (CODMETA, CODLEI, CODPROG, TIPO_LANC) VALUES (304, 30, 1, 'IN');"
    "INSERT INTO PPA_METAS (CODMETA, CODLEI, CODPROG, TIPO_LANC) VALUES (305, 50, 1, 'IN');"
    "INSERT INTO PPA_METAS_EXEC (CODMETA, INDICEDEZ) VALUES (301, 87.25);"
    "INSERT INTO PPA_METAS_APURA (CODMETA, MES, METAREALIZADA) VALUES (301, '12', 80);"
    "INSERT INTO PPA_METAS_APURA (CODMETA, MES, METAREALIZADA) VALUES (304, '12', NULL);"
    "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CATEGORIA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
    "FONGRUPO, FONCODIGO, EXTRA) VALUES (1, 1, '02', '02', '01', '3', '10', '301', '0010', '2001', 1, 110, 'N');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CATEGORIA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
    "FONGRUPO, FONCODIGO, EXTRA, BALCO) VALUES (2, 1, '02', '02', '01', '3', '10', '301', '0010', '2001', 1, 110, 'S', "
    "'3211000000000000000');"
    "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CATEGORIA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
    "FONGRUPO, FONCODIGO, EXTRA, BALCO) VALUES (3, 1, '02', '02', '01', '3', '10', '301', '0010', '2001', 1, 110, 'S', "
    "'1111000000000000000');"
    "INSERT INTO DESPES (PKEMP, FICHA) VALUES (1, 1);"
    "INSERT INTO DESPES (PKEMP, FICHA) VALUES (2, 2);"
    "INSERT INTO DESPES (PKEMP, FICHA) VALUES (3, 3);"
    "INSERT INTO DESPES (PKEMP, FICHA, CFPRO_ANT) VALUES (4, 1, '10.301.0010.2009');"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM) VALUES (1, 1, 1000.10);"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM) VALUES (1, 2, -100);"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM) VALUES (2, 1, 50);"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM) VALUES (3, 1, 999);"
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM) VALUES (4, 1, 777);");

// The plan's revenues of the town hall's administration (1): a revenue
// code with points projected twice, a deduction (95...) known to the court
// by its origin code, one without a revenue register row; and a revenue of
// the other administration. The plan law by its scope, of 2026 and 2025.
const QString kReceitas = QStringLiteral(
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, ADM) VALUES (1, 'PREFEITURA', '1', '1234567', '1');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, ADM) VALUES (2, 'AUTARQUIA', '3', '7654321', '2');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, ESCOPO, EXCLUIDO_VESPRA, ANOINICIAL) "
    "VALUES (6001, 10, 'PPA_CADASTRO', 'PPA', 'N', '2025');"
    "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, TB, ESCOPO, EXCLUIDO_VESPRA, ANOINICIAL) "
    "VALUES (7001, 10, 'PPA_CADASTRO', 'PPA', 'N', '2026');"
    "INSERT INTO RECTAB (CODRE) VALUES ('1.1.1.2.50.0.1');"
    "INSERT INTO RECTAB (CODRE, CODRE_ORIGEM) VALUES ('95100111', '1.7.2.1.01.2.3.00.99.77');"
    "INSERT INTO PPA_CADREC (CODIGO, CODRECEITA) VALUES (1, '1.1.1.2.50.0.1');"
    "INSERT INTO PPA_CADREC (CODIGO, CODRECEITA) VALUES (2, '95100111');"
    "INSERT INTO PPA_CADREC (CODIGO, CODRECEITA) VALUES (3, '1.9.9.9');"
    "INSERT INTO PPA_RECEITA (CODIGO, ADM, ANO1, ANO2, ANO3, ANO4) VALUES (1, '1', 100, 200, 300, 400);"
    "INSERT INTO PPA_RECEITA (CODIGO, ADM, ANO1, ANO2, ANO3, ANO4) VALUES (1, '1', 1, 2, 3, 4);"
    "INSERT INTO PPA_RECEITA (CODIGO, ADM, ANO1, ANO2, ANO3, ANO4) VALUES (2, '1', 10.5, 0, NULL, -5);"
    "INSERT INTO PPA_RECEITA (CODIGO, ADM, ANO1, ANO2, ANO3, ANO4) VALUES (1, '2', 9, 9, 9, 9);"
    "INSERT INTO PPA_RECEITA (CODIGO, ADM, ANO1, ANO2, ANO3, ANO4) VALUES (3, '1', 9, 9, 9, 9);");

// Joins the expected lines, ending every line with CRLF, the last one too: {"a", "b"} gives
// "a\r\nb\r\n", and an empty list gives an empty array, which the callers use as "no lines".
QByteArray linhas(const QList<QByteArray> &l)
{
    QByteArray r;
    for (const QByteArray &x : l)
        r += x + "\r\n";
    return r;
}

// The lines of a layout written in a pass per plan year: `modelo` with
// "%1" for the year, for each row, the four years of each pass in turn.
QByteArray quatroAnos(const QList<QByteArray> &modelos, int primeiro)
{
    // The copy before replace is needed because replace works in place and the models arrive as
    // const references.
    QByteArray r;
    for (int ano = primeiro; ano < primeiro + 4; ++ano)
        for (const QByteArray &m : modelos)
            r += QByteArray(m).replace("%1", QByteArray::number(ano)) + "\r\n";
    // With two models and primeiro 2026 this yields eight lines: both rows for 2026, then both for
    // 2027, up to 2029.
    return r;
}
}  // namespace

// Each slot builds a fresh MundoExportacao from its fixture, so no database state passes from one
// test to the next.
class TestPlanejamentoAcoes : public QObject {
    Q_OBJECT
private slots:
    // Every layout of the group on the plan fixture: the lines written by
    // hand from the field tables and the file's status; nothing is logged.
    void layoutLines_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QByteArray>("esperado");

        // Month 3. 2003 is left out because it is already sent ('S'), and 2005 because neither a
        // budget line nor an action uses it. 2004's flag is empty, not 'S', so it goes, with the
        // line feed in its name dropped ("REDENOVA"). Each project appears once, although 2001 and
        // 2004 are reached both from a budget line and from an action.
        QTest::newRow("ProjetoAtividade: unsent projects of budget lines and of actions without one, each once")
            << "ProjetoAtividade" << kProjetos << 3
            << linhas({"1234567|2001|2026|ATEN\xc7\xc3O B\xc1SICA|", "1234567|2002|2026|TRANSPORTE D'\xc1GUA|",
                       "1234567|2004|2026|REDENOVA|"});

        // The guidelines and miscellaneous law pairs come first (101 with 7002 from law 20, 102
        // with 7009 from law 90), then every action under plan law 10's code of the working year,
        // 7001 and not 6001. 102 belongs to the chamber, yet both entity fields carry the town
        // hall's code. The unit '01' is padded to "001".
        QTest::newRow("CorrelacaoAcaoXProjetoAtividade in January: guidelines, miscellaneous and plan laws of every entity")
            << "CorrelacaoAcaoXProjetoAtividade" << kAcoes << 1
            << linhas({"1234567|1234567|0101|7002|2026|2001|2026|02|001|10|301|0001|",
                       "1234567|1234567|0102|7009|2026|2002|2026|03|002|12|361|0025|",
                       "1234567|1234567|0101|7001|2026|2001|2026|02|001|10|301|0001|",
                       "1234567|1234567|0102|7001|2026|2002|2026|03|002|12|361|0025|",
                       "1234567|1234567|0103|7003|2026|2003|2026|02|001|04|122|0025|",
                       "1234567|1234567|0104|7001|2026|2004|2026|02|001|04|122|0025|"});
        // In March only law 40, dated 2026-03-20, contributes, as 7004 for 101, 103 and 104. Law
        // 50's exclusion of 102 is dated March 2025, so it is left out.
        QTest::newRow("CorrelacaoAcaoXProjetoAtividade in March: the month's alterations, not last year's")
            << "CorrelacaoAcaoXProjetoAtividade" << kAcoes << 3
            << linhas({"1234567|1234567|0101|7004|2026|2001|2026|02|001|10|301|0001|",
                       "1234567|1234567|0103|7004|2026|2003|2026|02|001|04|122|0025|",
                       "1234567|1234567|0104|7004|2026|2004|2026|02|001|04|122|0025|"});
        // Only SITUACAO 'EX' rows of law 40 qualify: 101 and 103, not 104 ('AL'). The
        // justification keeps its first 250 characters: 19 of text, CR LF and 229 X's, and once
        // the line break is dropped 248 remain, so the ten Y's never appear.
        QTest::newRow("CancelamentoCorrelacaoAcaoXProjetoAtividade: the entity's exclusions of the month")
            << "CancelamentoCorrelacaoAcaoXProjetoAtividade" << kAcoes << 3
            << linhas({"1234567|0101|7004|2026|2001|2026|2026-03-20|" + kJustificativa + "|7004|",
                       "1234567|0103|7004|2026|2003|2026|2026-03-20|" + kJustificativa + "|7004|"});
        // With 101 under miscellaneous law 90, an extra line for 101 comes first, with both plan
        // law code fields empty.
        QTest::newRow("CancelamentoCorrelacaoAcaoXProjetoAtividade: a miscellaneous law has no plan law code")
            << "CancelamentoCorrelacaoAcaoXProjetoAtividade" << kAcoes + kAcao101Diversa << 3
            << linhas({"1234567|0101||2026|2001|2026|2026-03-20|" + kJustificativa + "||",
                       "1234567|0101|7004|2026|2001|2026|2026-03-20|" + kJustificativa + "|7004|",
                       "1234567|0103|7004|2026|2003|2026|2026-03-20|" + kJustificativa + "|7004|"});

        // Only 101 is correlated, because program 1 has a guidelines law (20). It is paired as
        // 7001 (plan) and 7002 (guidelines).
        QTest::newRow("CorrelacaoAcao in January: the entity's approved correlated actions")
            << "CorrelacaoAcao" << kAcoes << 1 << linhas({"1234567|0101|7001|0101|7002|"});
        // 104's March alteration (7004) is paired with 7091, the code of program 2's
        // CODLEI_SUBTIPO 91, not of the action's law 90. 105, included by law 30 (7003), is paired
        // with program 1's guidelines code 7002.
        QTest::newRow("CorrelacaoAcao in March: a correlated inclusion, an alteration under the program's law")
            << "CorrelacaoAcao" << kAcoes + kInclusaoCorrelacionada << 3
            << linhas({"1234567|0104|7004|0104|7091|", "1234567|0105|7003|0105|7002|"});
        // The second law code field is empty, and the date and justification come from law 40.
        QTest::newRow("CancelamentoCorrelacaoAcao: the exclusion of a correlated action")
            << "CancelamentoCorrelacaoAcao" << kAcoes << 3
            << linhas({"1234567|0101|7004|0101||2026-03-20|" + kJustificativa + "|"});
        // Only the town hall's actions of program 2 qualify, so 102 (the chamber's) is left out.
        // The sequence is PPA_ACOES.SEQ_ORDCRO_NCORR padded to four digits: 2 for 104 and 5 for
        // 103.
        QTest::newRow("AcaoNaoCorrelacionada in January: the approved plan's, by sequence code")
            << "AcaoNaoCorrelacionada" << kAcoes << 1
            << linhas({"1234567|0002|0104|7001|1|" + kNaoCorrelacionado + "|",
                       "1234567|0005|0103|7003|1|" + kNaoCorrelacionado + "|"});
        // Alterations take their sequence from PPA_ACAOALT (104's 4, 103's exclusion 6) and the
        // inclusion takes it from PPA_ACOES (103's 5). Lines follow the sequence 4, 5, 6, and the
        // exclusion is flagged 2 where the others carry 1.
        QTest::newRow("AcaoNaoCorrelacionada in March: inclusion and alterations in sequence order, an exclusion 2")
            << "AcaoNaoCorrelacionada" << kAcoes << 3
            << linhas({"1234567|0004|0104|7004|1|" + kNaoCorrelacionado + "|",
                       "1234567|0005|0103|7003|1|" + kNaoCorrelacionado + "|",
                       "1234567|0006|0103|7004|2|" + kNaoCorrelacionado + "|"});
        // The years run from 2026 to 2029, each year's pass repeating both rows. The chamber's
        // action 102 is included here, paired with its miscellaneous law 7009.
        QTest::newRow("CorrelacaoAcaoAno in January: four passes of every entity's actions")
            << "CorrelacaoAcaoAno" << kAcoes << 1
            << quatroAnos({"1234567|0101|7001|%1|0101|7002|%1|", "1234567|0102|7001|%1|0102|7009|%1|"}, 2026);
        // Here 104's alteration is paired with the action's own miscellaneous law 7009, unlike
        // CorrelacaoAcao's 7091.
        QTest::newRow("CorrelacaoAcaoAno in March: an inclusion and an alteration of a miscellaneous law")
            << "CorrelacaoAcaoAno" << kAcoes + kInclusaoCorrelacionada << 3
            << quatroAnos({"1234567|0104|7004|%1|0104|7009|%1|", "1234567|0105|7003|%1|0105|7002|%1|"}, 2026);
        // The plan law field is filled, the second law field is empty and the line ends with an
        // empty field.
        QTest::newRow("CancelamentoCorrelacaoAcaoAno: an exclusion of an action of a miscellaneous law, ending ||")
            << "CancelamentoCorrelacaoAcaoAno" << kAcoes + kAcao101Diversa << 3
            << linhas({"1234567|0101|7004|2026|0101||2026|2026-03-20|" + kJustificativa + "||"});
        // In the plain fixture no excluded action has a miscellaneous law, so the file exists but
        // has no lines.
        QTest::newRow("CancelamentoCorrelacaoAcaoAno: no action of a miscellaneous law, an empty file")
            << "CancelamentoCorrelacaoAcaoAno" << kAcoes << 3 << QByteArray();
        // The same lines as AcaoNaoCorrelacionada in March, with 2026 inserted before the flag.
        QTest::newRow("AcaoAnoNaoCorrelacionada: the working year in field 5")
            << "AcaoAnoNaoCorrelacionada" << kAcoes << 3
            << linhas({"1234567|0004|0104|7004|2026|1|" + kNaoCorrelacionado + "|",
                       "1234567|0005|0103|7003|2026|1|" + kNaoCorrelacionado + "|",
                       "1234567|0006|0103|7004|2026|2|" + kNaoCorrelacionado + "|"});

        QTest::newRow("AvaliacaoAcaoAno in December: realised goal and expense found, and not found")
            << "AvaliacaoAcaoAno" << kAvaliacao << 12
            << linhas({"1234567|0201|6001|2026|0000000095.500|0000000000950.10|",
                       "1234567|0202|6001|2026|0000000000.000|0000000000000.00|"});
        // Outside December the layout writes no lines.
        QTest::newRow("AvaliacaoAcaoAno outside December: an empty file")
            << "AvaliacaoAcaoAno" << kAvaliacao << 11 << QByteArray();
        // 301 takes its December index 87.25 and 302 has none, so zero. 303 is excluded, 304's
        // plan ended in 2017 and 305 only starts in 2027, so none of these three appears.
        QTest::newRow("AvaliacaoIndicadorAno in December: the goals valid at the year's end")
            << "AvaliacaoIndicadorAno" << kAvaliacao << 12
            << linhas({"1234567|301|6001|2026|00000000087.25|", "1234567|302|6001|2026|00000000000.00|"});
        QTest::newRow("AvaliacaoIndicadorAno outside December: an empty file")
            << "AvaliacaoIndicadorAno" << kAvaliacao << 3 << QByteArray();

        // The common head of the revenue lines. The level fields come from the code's dotted parts
        // padded with "00", and 7001 is chosen over 6001 by the working year.
        const QByteArray nivel1 = "1234567|7001|1|1|1|2|50|0|1|00|00|00|00|00|2026|99|1234567|3|";
        // The deduction's levels come from its origin code in RECTAB, not from '95100111'.
        const QByteArray nivel2 = "1234567|7001|1|7|2|1|01|2|3|00|99|00|00|00|2026|99|1234567|6|";
        // Rows of the same code and administration are summed: 100+1 = 101 up to 400+4 = 404. For
        // the deduction NULL becomes zero and -5 carries its sign in the first position. The other
        // administration's row and code 3, which has no RECTAB row, are left out.
        QTest::newRow("ProjecaoReceita: four years a code, the code in the court's levels")
            << "ProjecaoReceita" << kReceitas << 5
            << linhas({nivel1 + "2023|0000000000101.00|", nivel1 + "2024|0000000000202.00|",
                       nivel1 + "2025|0000000000303.00|", nivel1 + "2026|0000000000404.00|",
                       nivel2 + "2023|0000000000010.50|", nivel2 + "2024|0000000000000.00|",
                       nivel2 + "2025|0000000000000.00|", nivel2 + "2026|-000000000005.00|"});

        // Empty in January and, in the next row, in December, with the file status 2 for empty.
        QTest::newRow("RevisaoPrevisaoInicialDespesa: always empty")
            << "RevisaoPrevisaoInicialDespesa" << kAcoes << 1 << QByteArray();
        QTest::newRow("RevisaoAlteracaoOrcamentaria: always empty")
            << "RevisaoAlteracaoOrcamentaria" << kAcoes << 12 << QByteArray();
    }
    // The generic checker for the rows above. Each run selects and generates just one layout.
    void layoutLines()
    {
        QFETCH(QString, layout);
        QFETCH(QString, fixture);
        QFETCH(int, mes);
        QFETCH(QByteArray, esperado);

        MundoExportacao m(fixture);
        m.mes(mes);
        // The executing person's code is set by hand for this run.
        m.g->IDPESSOA_EXECUTORA = "1234567";
        m.seleciona(layout);
        m.gera(layout);
        // An empty expected file must carry status 2 and any other status 1, in the group
        // "Planejamento", with an empty list of logged messages.
        m.confere(layout, esperado, esperado.isEmpty() ? 2 : 1, QStringLiteral("Planejamento"), QStringList());
    }

    // Up to 2014 the evaluation reads the goals realised per month; the
    // indicators also carry, in any month, the goals included by a law
    // that starts in it.
    void evaluationUpTo2014ReadsTheMonthlyGoals_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QByteArray>("esperado");
        // With 2014 as the year, 201's goal is the monthly sum 40 + 5.5 = 45.5 and not the index,
        // and 203 appears because its excluding law 40 is dated 2026. The expense is still 950.10.
        QTest::newRow("actions in December: every action of the plan, its goals summed")
            << "AvaliacaoAcaoAno" << 12
            << linhas({"1234567|0201|6001|2014|0000000045.500|0000000000950.10|",
                       "1234567|0202|6001|2014|0000000000.000|0000000000000.00|",
                       "1234567|0203|6001|2014|0000000000.000|0000000000000.00|"});
        // 301 takes the December monthly 80, not its 87.25 index. 304 comes under law 30's 2014
        // code 6003, its NULL goal written as zero.
        QTest::newRow("indicators in December: the plan's and the inclusion's")
            << "AvaliacaoIndicadorAno" << 12
            << linhas({"1234567|301|6001|2014|00000000080.00|", "1234567|304|6003|2014|00000000000.00|"});
        // Law 30 starts on 2014-03-10, so in March its goal 304 is written even though this is not
        // December.
        QTest::newRow("indicators in March: the inclusion of March")
            << "AvaliacaoIndicadorAno" << 3 << linhas({"1234567|304|6003|2014|00000000000.00|"});
    }
    void evaluationUpTo2014ReadsTheMonthlyGoals()
    {
        QFETCH(QString, layout);
        QFETCH(int, mes);
        QFETCH(QByteArray, esperado);
        MundoExportacao m(kAvaliacao);
        // The working year is switched in the database and in DM_TCE's copy. Both are set before
        // mes() and generation.
        DM->Conexao.ExecSQL("UPDATE CADCLI SET MEXER = '2014'");
        DM_TCE->MEXER = "2014";
        m.mes(mes);
        m.seleciona(layout);
        m.gera(layout);
        // Only the file content is compared here. Status and log are not checked.
        QCOMPARE(m.conteudo(layout + ".txt"), esperado);
    }

    // The realised expense is summed in every month, also when the file is
    // empty.
    void realisedExpenseIsBuiltInEveryMonth()
    {
        // April, so the evaluation file stays empty, yet the realised-expense set must still be
        // built.
        MundoExportacao m(kAvaliacao);
        m.mes(4);
        m.seleciona("AvaliacaoAcaoAno");
        m.gera("AvaliacaoAcaoAno");
        QCOMPARE(m.conteudo("AvaliacaoAcaoAno.txt"), QByteArray());
        TClientDataSet &d = DM->CdsAux2;
        QVERIFY(d.Active());
        // The key is poder, organ, unit, function, subfunction, program, project, category, source
        // group and source code. The 999 of account 1111 shares this key and is not added, which
        // leaves 1000.10 - 100 + 50.
        QVERIFY(d.FindKey({"02", "02", "01", "10", "301", "0010", "2001", "3", "1", "110"}));
        // The value is read back as text in a comma-decimal format, so 950.10 reads "950,1".
        QCOMPARE(d.FieldByName("VALORREALIZADO")->AsString(), QStringLiteral("950,1"));
        // The carried-over commitment's 777 is keyed by the project in its CFPRO_ANT (2009), not
        // by its budget line's 2001.
        QVERIFY(d.FindKey({"02", "02", "01", "10", "301", "0010", "2009", "3", "1", "110"}));
        QCOMPARE(d.FieldByName("VALORREALIZADO")->AsString(), QStringLiteral("777"));
        QCOMPARE(d.RecordCount(), 2);
    }

    // Projects and activities go once: marked when the remittance is made,
    // and the next run writes an empty file.
    void projectsAreSentOnce()
    {
        MundoExportacao m(kProjetos);
        m.seleciona("ProjetoAtividade");
        m.gera("ProjetoAtividade");
        // enviados lists the marked codes joined by commas. Generation alone marks nothing, so
        // only the fixture's 2003 shows.
        QCOMPARE(m.enviados("TABPROJATIV", "PROJATIV"), QStringLiteral("2003"));  // not before the remittance
        QCOMPARE(m.conclui().situacao, FimExecucao::Concluida);
        // Concluding the remittance marks the written projects 2001, 2002 and 2004. 2005, never
        // written, stays unmarked.
        QCOMPARE(m.enviados("TABPROJATIV", "PROJATIV"), QStringLiteral("2001,2002,2003,2004"));

        // The file list is emptied so that the second run's row can be checked afresh. The row
        // found below is one the second run adds.
        m.g->CdsArquivos.EmptyDataSet();
        m.mes(4);
        // With every project marked, the April run has nothing to write and records status 2.
        m.gera("ProjetoAtividade");
        QCOMPARE(m.conteudo("ProjetoAtividade.txt"), QByteArray());
        QVERIFY(m.linhaArquivo("ProjetoAtividade.txt"));
        QCOMPARE(m.campo("STATUS").toInt(), 2);
    }

    // The origin of the correlations is the one town hall: with two the
    // run stops with a message naming the register, before the query.
    void twoExecutingEntitiesStopTheCorrelation()
    {
        // A third entity of TIPO 1 makes two town halls, the case the correlation refuses.
        MundoExportacao m(kAcoes + "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) "
                                   "VALUES (3, 'OUTRA PREFEITURA', '1', '1111111');");
        m.mes(1);
        m.seleciona("CorrelacaoAcaoXProjetoAtividade");
        try {
            m.gera("CorrelacaoAcaoXProjetoAtividade");
            // Reached only if gera returns normally instead of throwing.
            QFAIL("the run went on");
        } catch (const EAppError &e) {
            // The message counts the town halls found and ends, after a carriage return, with the
            // name of the register to fix.
            QCOMPARE(e.message(), QStringLiteral("Há 2 entidades de TIPO 1 (prefeitura) no cadastro de entidades; deve "
                                                 "haver uma só, a de origem das ações do PPA.\rCADASTRO DE ENTIDADES"));
        }
    }

    // CorrelacaoAcaoAno's progress counts every line of its four passes.
    void correlationPerYearCountsEveryLine()
    {
        MundoExportacao m(kAcoes);
        m.mes(1);
        m.seleciona("CorrelacaoAcaoAno");
        m.gera("CorrelacaoAcaoAno");
        // totais holds one count per generated file. Here it is 8: two rows times four yearly
        // passes, matched by the eight CRLF line ends.
        QCOMPARE(m.totais, QList<int>{8});
        QCOMPARE(m.conteudo("CorrelacaoAcaoAno.txt").count("\r\n"), 8);
    }

    // The former action codes go in the opening remittance alone; in a
    // monthly one the layout has no file and no row in the file list.
    void formerActionCodesOnlyInTheOpeningRemittance_data()
    {
        // The opening remittance is chosen through _CkAbertura, set after mes().
        QTest::addColumn<bool>("abertura");
        QTest::newRow("opening") << true;
        QTest::newRow("monthly January") << false;
    }
    void formerActionCodesOnlyInTheOpeningRemittance()
    {
        QFETCH(bool, abertura);
        // TABACAO holds projects 2001 and 2002, the projects of actions 101 and 102.
        MundoExportacao m(kAcoes + "INSERT INTO TABACAO (PROJATIV) VALUES (2001);"
                                   "INSERT INTO TABACAO (PROJATIV) VALUES (2002);");
        m.mes(1);
        m.g->_CkAbertura = abertura;
        m.seleciona("AcaoXAcao2012");
        m.gera("AcaoXAcao2012");
        QCOMPARE(m.linhaArquivo("AcaoXAcao2012.txt"), abertura);
        // In the opening remittance 102 appears under plan law 7001 and miscellaneous law 7009,
        // with their ESCOPO_COD (1 and 4) in field 4 and the chamber's code 7654321. 101 carries
        // VERSAO2012_PR 2 as "02" and ACAO2012_PR 17 as "0017". Without a file, conteudo returns
        // "<missing>".
        QCOMPARE(m.conteudo("AcaoXAcao2012.txt"),
                 abertura ? linhas({"1234567|0101|7001|1|2010|02|0001|0017|1234567|10|301|",
                                    "1234567|0102|7001|1|2010|00|0025|0000|7654321|12|361|",
                                    "1234567|0102|7009|4|2010|00|0025|0000|7654321|12|361|"})
                          : QByteArray("<missing>"));
    }

    // The demo town hall through the monthly run, in the opening remittance
    // and in December: every file of the group written, nothing found, the
    // archive made.
    void demoRunIsClean_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QStringList>("arquivos");
        QTest::addColumn<QString>("arquivo");
        // Each entry of the list is a file name and its expected status, separated by '|'.
        QTest::addColumn<QByteArray>("conteudo");
        // The opening remittance adds AcaoXAcao2012, and the evaluations are empty (2) outside
        // December.
        QTest::newRow("January, opening")
            << 1
            << QStringList{"ProjetoAtividade.txt|1",
                           "CorrelacaoAcaoXProjetoAtividade.txt|1",
                           "AcaoXAcao2012.txt|1",
                           "CorrelacaoAcao.txt|1",
                           "CancelamentoCorrelacaoAcao.txt|1",
                           "AcaoNaoCorrelacionada.txt|1",
                           "CorrelacaoAcaoAno.txt|1",
                           "CancelamentoCorrelacaoAcaoAno.txt|1",
                           "AcaoAnoNaoCorrelacionada.txt|1",
                           "CancelamentoCorrelacaoAcaoXProjetoAtividade.txt|1",
                           "AvaliacaoAcaoAno.txt|2",
                           "AvaliacaoIndicadorAno.txt|2",
                           "ProjecaoReceita.txt|1",
                           "RevisaoPrevisaoInicialDespesa.txt|2",
                           "RevisaoAlteracaoOrcamentaria.txt|2"}
            << "CorrelacaoAcao.txt"
            << linhas({"4125|2001|1101|2001|1102|", "4125|2002|1101|2002|1104|", "4125|2004|1101|2004|1104|",
                       "4125|2004|1101|2004|1102|"});
        // In December the evaluations have lines (1), while most correlation files are empty (2)
        // and AcaoXAcao2012 is not listed.
        QTest::newRow("December")
            << 12
            << QStringList{"ProjetoAtividade.txt|1",
                           "CorrelacaoAcaoXProjetoAtividade.txt|2",
                           "CorrelacaoAcao.txt|2",
                           "CancelamentoCorrelacaoAcao.txt|2",
                           "AcaoNaoCorrelacionada.txt|2",
                           "CorrelacaoAcaoAno.txt|2",
                           "CancelamentoCorrelacaoAcaoAno.txt|2",
                           "AcaoAnoNaoCorrelacionada.txt|2",
                           "CancelamentoCorrelacaoAcaoXProjetoAtividade.txt|2",
                           "AvaliacaoAcaoAno.txt|1",
                           "AvaliacaoIndicadorAno.txt|1",
                           "ProjecaoReceita.txt|1",
                           "RevisaoPrevisaoInicialDespesa.txt|2",
                           "RevisaoAlteracaoOrcamentaria.txt|2"}
            << "AvaliacaoAcaoAno.txt"
            << linhas({"4125|2002|1101|2026|0000000830.000|0000000015000.00|",
                       "4125|2003|1101|2026|0000000000.000|0000000000000.00|"});
    }
    void demoRunIsClean()
    {
        QFETCH(int, mes);
        QFETCH(QStringList, arquivos);
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, conteudo);
        QString demo;
        // The demo scripts are concatenated in this order into one fixture script.
        for (const char *s : {"drav", "drav_cadastros", "drav_tesouraria", "drav_planejamento", "drav_licitacoes",
                              "drav_patrimonio", "drav_contabil", "drav_obras", "drav_orcamento", "drav_planejamento_acoes"})
            demo += orvtest::dbScript(QStringLiteral("demo/%1.sql").arg(QLatin1String(s)));
        MundoExportacao m(demo);
        ParametrosExecucao p;
        p.entidade = "001";
        p.mes = mes;
        // January runs as the opening remittance and every other month as a monthly one.
        p.remessa = mes == 1 ? Remessa::Abertura : Remessa::Mensal;
        p.pasta = m.saida;
        for (const QString &a : arquivos)
            p.selecao.emplace_back(a.section('.', 0, 0), true);
        QCOMPARE(m.g->IniciaExecucao(p), InicioExecucao::Pronta);
        // Only the planning group's generator runs, so the check covers this group alone.
        m.g->Dispatchers = {[](TDmGerar &g) { g.GERA_PLANEJAMENTO(); }};
        m.g->Executa();
        const FimExecucao fim = m.conclui();
        QCOMPARE(fim.situacao, FimExecucao::Concluida);
        // The archive name may come back relative to the output folder or as a full path, so
        // either location is accepted.
        QVERIFY(QFile::exists(m.saida + fim.arquivoZip) || QFile::exists(fim.arquivoZip));

        // The written files and their statuses must equal the expected list exactly, in the same
        // order.
        QCOMPARE(m.arquivosSelecionados(), arquivos);
        QCOMPARE(DM_TCE->CdsLogErros.RecordCount(), 0);
        QVERIFY(!m.g->ExisteErro);
        QCOMPARE(m.conteudo(arquivo), conteudo);
        // Only the first projection line of the demo data is pinned.
        QVERIFY(m.conteudo("ProjecaoReceita.txt")
                    .startsWith("4125|1101|1|1|1|2|50|0|1|00|00|00|00|00|2026|99|4125|3|2023|0000001850000.00|\r\n"));
    }

    // A revision not selected writes no file.
    void revisionNotSelectedWritesNoFile()
    {
        // The default world, with no fixture script.
        MundoExportacao m;
        // The layout is registered as not selected.
        m.seleciona("RevisaoPrevisaoInicialDespesa", false);
        m.gera("RevisaoPrevisaoInicialDespesa");
        QCOMPARE(m.conteudo("RevisaoPrevisaoInicialDespesa.txt"), QByteArray("<missing>"));
        QVERIFY(m.linhaArquivo("RevisaoPrevisaoInicialDespesa.txt"));
        // An unselected layout writes no file but still gets a row in the file list, with status
        // 4.
        QCOMPARE(m.campo("STATUS").toInt(), 4);
    }
};
// ORV_TEST registers the class with the test runner. The moc include after it is needed because
// the Q_OBJECT class is declared in this .cpp file.
ORV_TEST(TestPlanejamentoAcoes)
#include "tst_planejamento_acoes.moc"
