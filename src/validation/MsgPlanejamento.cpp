/*
 * Checks planning data (the PPA/LDO laws, programs, goals and actions) for the court's layouts. It
 * covers month scans of program, indicator and action movements, a closing check of finalistic
 * programs, the coverage of the millennium objectives, a reconciliation of the actions' yearly
 * values with the journal, and per-row checks the layouts call. The scans open their query through
 * the local `abre` on DM->CdsAux3 (CdsAux4 for a lookup), bind entity, month and year by name, and
 * walk the rows calling TMSG::Regras or TMSG::Log with each row's record number. The movement
 * scans treat an empty month as a missing sequence update. Every check returns whether it reported
 * anything.
 */
#include "validation/MsgPlanejamento.h"

#include "core/BaseDados.h"
#include "platform/data/ClientDataSet.h"
#include "platform/text/Formats.h"
#include "validation/UMsg.h"
#include "validation/Varredura.h"

#include <QScopeGuard>

namespace {
using varredura::CR;
using varredura::texto;
using varredura::vazio;
// The message the movement scans log when their month has no rows.
const QString kSemSequencia = QStringLiteral("Atualização de código sequencial para o arquivo não foi realizado.");

// A code read as an integer: `seVazio` when empty, -1 (in no court table)
// when it is not a number.
int inteiro(const QString &s, int seVazio)
{
    // Examples: " 07 " gives 7, "A" gives -1 and "" gives `seVazio`. Callers pass 0 as `seVazio`,
    // which lies outside every code range they test.
    const QString t = s.trimmed();
    if (t.isEmpty())
        return seVazio;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n : -1;
}

// The month as the callers give it ("'03'" or "03"), bound as a number.
int mesDe(const QString &M)
{
    QString m = M;
    // Quotes are stripped wherever they appear and the rest is parsed, so "'03'" gives 3. Text
    // that still is not a number gives 0, a month no row matches.
    return m.remove(QLatin1Char('\'')).trimmed().toInt();
}

QVariantMap entidadeMesAno(const QString &PESSOA, const QString &M, const QString &A)
{
    // Each key is bound by name, so every query given this map must name :PESSOA, :MES and :ANO.
    return {{QStringLiteral("PESSOA"), PESSOA}, {QStringLiteral("MES"), mesDe(M)}, {QStringLiteral("ANO"), A}};
}

// The date column lies in month :MES of year :ANO.
QString noMesAno(const QString &coluna)
{
    // The leading and trailing spaces let callers append it straight after "AND" and before "ORDER
    // BY".
    return QStringLiteral(" EXTRACT(MONTH FROM ") + coluna + QStringLiteral(") = :MES AND EXTRACT(YEAR FROM ") + coluna +
           QStringLiteral(") = :ANO ");
}

// Opens a scan's query on its first row; the row count.
int abre(TClientDataSet &q, const QString &sql, const QVariantMap &params = {})
{
    // Closing and dropping the index first lets a dataset left open or indexed by an earlier check
    // take the new statement. Parameters are bound after the command text, so they belong to that
    // statement.
    q.Close();
    q.setIndexFieldNames(QString());
    q.setCommandText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.Params.ParamByName(it.key()).setValue(it.value());
    q.Open();
    q.First();
    // The row count serves as the progress total and, in the movement scans, as the test for an
    // empty month.
    return q.RecordCount();
}

void semSequencia(const QString &arquivo, const QString &opcao, TClientDataSet &q)
{
    // `q` supplies only its current record number, which becomes the logged line.
    TMSG::Log(arquivo, kSemSequencia,
              QStringLiteral("Execute o procedimento de atualização de sequência de códigos.") + CR +
                  QStringLiteral("MÓDULO Orvandel - ATU. SEQUÊNCIAS - ") + opcao,
              q.RecNo());
}

// The accepted pairs of indicator type and nature, compared as the two codes joined with no
// separator. For example, type "2" with nature "E" becomes "2E".
const QStringList kTipoXNatureza = {"1E", "2E", "3E", "4E", "5S", "6S", "7H", "8H", "9H", "10H", "11H", "999O"};
}  // namespace

// Scans entity PESSOA's program movements of month M in year A. A month with no rows logs the
// missing sequence and returns true at once. Otherwise each row faces ERRO 5, a movement whose
// type is not "1" that has no note, and ERRO 10, a finalistic flag that is neither "S" nor "N".
bool MovimentoPrograma_MSG(const QString &PESSOA, const QString &M, const QString &A)
{
    const QString arq = QStringLiteral("MovimentoPrograma");
    const varredura::Janela janela(QStringLiteral("Movimento de Programa."));
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
    TClientDataSet &q = DM->CdsAux3;
    const int total = abre(q,
                           QStringLiteral("SELECT A.PROGRAMA, A.CODLEI, A.FINALISTICO, A.TIPOMOV AS IDTIPOMOVIMENTO, A.NOTA "
                                          "FROM PR_MOVIMENTOPROGRAMA A WHERE A.IDPESSOA = :PESSOA AND") +
                               noMesAno(QStringLiteral("A.DTMOV")) + QStringLiteral("ORDER BY A.SEQ_ORDCRO, A.PROGRAMA"),
                           entidadeMesAno(PESSOA, M, A));
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, total);
    if (total == 0) {
        semSequencia(arq, QStringLiteral("MOVIMENTO PROGRAMA"), q);
        return true;
    }
    bool achou = false;
    while (!q.Eof()) {
        const QString lei = QStringLiteral("(CÓDIGO LEI Nº ") + texto(q, "CODLEI") + QStringLiteral(", PROGRAMA Nº ") +
                            texto(q, "PROGRAMA") + QStringLiteral(")");
        const QString finalistico = texto(q, "FINALISTICO");
        // The |= keeps the result true once any row has reported, while every remaining row is
        // still checked.
        achou |= TMSG::Regras(
            arq, q.RecNo(),
            {{texto(q, "IDTIPOMOVIMENTO").trimmed() != QLatin1String("1") && vazio(texto(q, "NOTA")),
              "ERRO 5", QStringLiteral("Não foi informado a justificativa na lei do programa. "),
              QStringLiteral("CADASTRO DE LEI DO PPA/LDO ") + lei},
             {finalistico != QLatin1String("S") && finalistico != QLatin1String("N"),
              "ERRO 10", QStringLiteral("Valor inválido para o programa finalístico."),
              QStringLiteral("CADASTRO DE PROGRAMA DO PPA/LDO ") + lei}});
        TMSG::_Aguarde(QStringLiteral("INC"), {}, {}, 0);
        q.Next();
    }
    return achou;
}

// Same shape as the program scan, over the indicator movements joined to their goal and its
// program. The inner joins leave out movements whose goal or program no longer exists.
bool MovimentoIndicador_INCONS(const QString &PESSOA, const QString &M, const QString &A)
{
    const QString arq = QStringLiteral("MovimentoIndicador");
    const varredura::Janela janela(QStringLiteral("Movimento de Indicador."));
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
    TClientDataSet &q = DM->CdsAux3;
    const int total =
        abre(q,
             QStringLiteral("SELECT A.CODMETA AS INDICADOR, A.TIPOINDICADOR AS TIPOINDIC, A.TIPONATUREZA AS NATURINDIC, "
                            "A.NOTA AS JUSTIFICA, A.MEDIDA, A.PUBLICOALVO AS TCE_PUBLICO, P.PROGRAMA, A.CODLEI, "
                            "A.TIPOMOV AS IDTIPOMOVIMENTO FROM PR_MOVIMENTOINDICADOR A "
                            "INNER JOIN PPA_METAS M ON M.CODMETA = A.CODMETA "
                            "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = M.CODPROG WHERE A.IDPESSOA = :PESSOA AND") +
                 noMesAno(QStringLiteral("A.DTMOV")) + QStringLiteral("ORDER BY A.SEQ_ORDCRO, A.CODMETA"),
             entidadeMesAno(PESSOA, M, A));
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, total);
    if (total == 0) {
        semSequencia(arq, QStringLiteral("MOVIMENTO INDICADOR"), q);
        return true;
    }
    bool achou = false;
    while (!q.Eof()) {
        const QString lei = texto(q, "CODLEI");
        const QString programa = texto(q, "PROGRAMA");
        const QString indicador = texto(q, "INDICADOR");
        const QString publico = texto(q, "TCE_PUBLICO");
        // An empty public code gives 0 here, but only the "not informed" ERRO 17 fires, because
        // the range rule requires a filled value. Text that is not a number gives -1 and fails the
        // range 1 to 10. Example: "11" fails the range, and "3" passes.
        const int tipoPublico = inteiro(publico, 0);
        const QString telaPrograma = QStringLiteral("MÓDULO PPA - CADASTRO DE PROGRAMAS E METAS DO PPA ") + CR +
                                     QStringLiteral("(PROGRAMA Nº ") + programa + QStringLiteral(", INDICADOR Nº ") +
                                     indicador + QStringLiteral(")");
        // ERRO 16 tests the concatenated pair against kTipoXNatureza, and ERRO 1457 fails both for
        // an empty measure and for one absent from TMSG::MEDIDA_TCE.
        achou |= TMSG::Regras(
            arq, q.RecNo(),
            {{!kTipoXNatureza.contains(texto(q, "TIPOINDIC") + texto(q, "NATURINDIC")),
              "ERRO 16", QStringLiteral("A combinação entre Tipo de Indicador e Natureza do Indicador não existe na tabela "
                             "padrão do TCE. ") +
                  CR + QStringLiteral("Tabela padrão TCE TipoXNaturezaIndicador"),
              QStringLiteral("MÓDULO PPA - CADASTRO DE PROGRAMAS DO PPA/LDO - (CÓDIGO LEI Nº ") + lei +
                  QStringLiteral(", PROGRAMA Nº ") + programa + QStringLiteral(", META (INDICADOR) Nº ") + indicador +
                  QStringLiteral(")")},
             {!vazio(publico) && (tipoPublico < 1 || tipoPublico > 10),
              "ERRO 17", QStringLiteral("O tipo do público alvo não existe na tabela padrão do TCE.") + CR +
                  QStringLiteral("Tabela padrão TCE TipoPublicoAlvo"),
              telaPrograma},
             {vazio(publico), "ERRO 17", QStringLiteral("O tipo do público alvo não foi informado no cadastro."),
              telaPrograma},
             {texto(q, "IDTIPOMOVIMENTO").trimmed() != QLatin1String("1") && vazio(texto(q, "JUSTIFICA")),
              "ERRO 19", QStringLiteral("Não foi informado a justificativa na lei ligada ao indicador e programa. "),
              QStringLiteral("MÓDULO PPA - CADASTRO DE LEI DO PPA/LDO (CÓDIGO LEI Nº ") + lei +
                  QStringLiteral(", PROGRAMA Nº ") + programa + QStringLiteral(")")},
             {!TMSG::contem(TMSG::MEDIDA_TCE, texto(q, "MEDIDA")),
              "ERRO 1457", QStringLiteral("Tipo de unidade de medida não informado ou não existe na tabela padrão do "
                             "TCE. "),
              QStringLiteral("MÓDULO PPA - CADASTRO DE UNIDADE DE MEDIDA (CÓDIGO LEI Nº ") + lei +
                  QStringLiteral(", PROGRAMA Nº ") + programa + QStringLiteral(", META (INDICADOR) Nº ") + indicador +
                  QStringLiteral(")")}});
        TMSG::_Aguarde(QStringLiteral("INC"), {}, {}, 0);
        q.Next();
    }
    return achou;
}

// Checks that each finalistic program moved in the month has at least one goal. The month's rows
// are not made distinct, so a program moved twice is checked, and logged, once per row. Unlike the
// movement scans, an empty month logs nothing and returns false.
bool ProgramaXIndicador_MSG_FECHAMENTO(const QString &IDPES, const QString &ME, const QString &AN)
{
    const varredura::Janela janela(QStringLiteral("Programa X Indicador."));
    TClientDataSet &q = DM->CdsAux3;
    const int total = abre(q,
                           QStringLiteral("SELECT A.PROGRAMA FROM PR_MOVIMENTOPROGRAMA A WHERE A.FINALISTICO = 'S' "
                                          "AND A.IDPESSOA = :PESSOA AND") +
                               noMesAno(QStringLiteral("A.DTMOV")) + QStringLiteral("ORDER BY A.SEQ_ORDCRO, A.PROGRAMA"),
                           entidadeMesAno(IDPES, ME, AN));
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, total);
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
    // The programs that have a goal, read once and looked up per row.
    TClientDataSet &comMeta = DM->CdsAux4;
    // The lookup is read once and indexed on PROGRAMA, so each row costs one FindKey instead of a
    // query. The guard only drops the index and leaves the dataset open.
    abre(comMeta, QStringLiteral("SELECT DISTINCT P.PROGRAMA FROM PPA_METAS M "
                                 "INNER JOIN PPA_PROGRAMA P ON P.CODPROG = M.CODPROG"));
    const auto semIndice = qScopeGuard([&comMeta] { comMeta.setIndexFieldNames(QString()); });
    comMeta.setIndexFieldNames(QStringLiteral("PROGRAMA"));
    bool achou = false;
    while (!q.Eof()) {
        const QString programa = texto(q, "PROGRAMA");
        // The key is the field's raw value rather than the text shown in the message.
        if (!comMeta.FindKey({q.FieldByName(QStringLiteral("PROGRAMA"))->Value()})) {
            TMSG::Log(QStringLiteral("ProgramaXIndicador"),
                      QStringLiteral("REGRA 5015: Programa da Lei do Plano Plurianual - PPA é Finalístico e não possui Meta "
                                     "informada. "),
                      QStringLiteral("Informe a meta para o programa.") + CR +
                          QStringLiteral("MÓDULO PPA - CADASTRO DE METAS/PROGRAMAS DO PPA (PROGRAMA Nº ") + programa +
                          QStringLiteral(")"),
                      q.RecNo());
            achou = true;
        }
        TMSG::_Aguarde(QStringLiteral("INC"), {}, {}, 0);
        q.Next();
    }
    return achou;
}

// Requires each millennium objective from 1 to 8 to appear on at least one PPA goal, across all
// entities. Objectives absent from PPA_METAS are logged one by one. For example, goals using only
// 1, 2 and 5 log 3, 4, 6, 7 and 8. The logged line is whatever record `q` sits on after the
// searches.
bool MedidaEsperadaObjetivoMilenio_MSG5025()
{
    const varredura::Janela janela(QStringLiteral("Medida Esperada do Objetivo do Milênio."));
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, 1);
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
    TClientDataSet &q = DM->CdsAux3;
    const auto limpa = qScopeGuard([&q] {
        q.Close();
        q.setIndexFieldNames(QString());
    });
    abre(q, QStringLiteral("SELECT DISTINCT OBJET_MILENIO AS COD FROM PPA_METAS"));
    // The index lets FindKey search the distinct codes with the integers 1 to 8.
    q.setIndexFieldNames(QStringLiteral("COD"));
    bool achou = false;
    for (int i = 1; i <= 8; ++i) {
        if (q.FindKey({i}))
            continue;
        TMSG::Log(QStringLiteral("MedidaEsperadaObjetivoMilenio"),
                  QStringLiteral("REGRA 5025: Objetivo do milênio Nº ") + QString::number(i) +
                      QStringLiteral(" não foi cadastrado na Meta/Indicador do PPA"),
                  QStringLiteral("Informe o objetivo do milênio para o indicador do PPA.") + CR +
                      QStringLiteral("MÓDULO PPA - CADASTRO DE METAS/PROGRAMAS DO PPA"),
                  q.RecNo());
        achou = true;
    }
    return achou;
}

bool IndicadorXObjetivoMilenio_MSG(TClientDataSet &CDS)
{
    const QString objetivo = texto(CDS, "OBJET_MILENIO");
    // A per-row check: ERRO 47 when the row's objective is not in TMSG::OBJET_MILENIO_TCE. The
    // solution names the objective and the goal.
    return TMSG::Regras(QStringLiteral("IndicadorXObjetivoMilenio"), CDS.RecNo(),
                    {{!TMSG::contem(TMSG::OBJET_MILENIO_TCE, objetivo),
                      "ERRO 47", QStringLiteral("O código do Objetivo do Milênio não existe na Tabela padrão TCE "
                                     "ObjetivoMilenio"),
                      QStringLiteral("MÓDULO PPA - CADASTRO DE PROGRAMAS E METAS DO PPA ") + CR +
                          QStringLiteral("(OBJETIVO DO MILÊNIO Nº ") + objetivo +
                          QStringLiteral(" INFORMADO PARA A META (INDICADOR) Nº )") + texto(CDS, "CODMETA")}});
}

bool MedidaEsperadaObjetivoMilenio_MSG(TClientDataSet &CDS)
{
    const QString objetivo = texto(CDS, "OBJET_MILENIO");
    const QString medida = texto(CDS, "MEDIDA");
    // Two independent rules: ERRO 49 for an objective outside TMSG::OBJET_MILENIO_TCE, and ERRO 50
    // for a measure outside TMSG::MEDIDA_TCE.
    return TMSG::Regras(
        QStringLiteral("MedidaEsperadaObjetivoMilenio"), CDS.RecNo(),
        {{!TMSG::contem(TMSG::OBJET_MILENIO_TCE, objetivo),
          "ERRO 49", QStringLiteral("O código do Objetivo do Milênio não existe na Tabela padrão TCE ObjetivoMilenio"),
          QStringLiteral("MÓDULO PPA - CADASTRO DE PROGRAMAS E METAS DO PPA ") + CR +
              QStringLiteral("(OBJETIVO DO MILÊNIO Nº ") + objetivo + QStringLiteral(")")},
         {!TMSG::contem(TMSG::MEDIDA_TCE, medida),
          "ERRO 50", QStringLiteral("Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE "
                         "UnidadeMedida. "),
          QStringLiteral("MÓDULO PPA - CADASTRO DE UNIDADE DE MEDIDA (CÓDIGO TIPO MEDIDA Nº ") + medida +
              QStringLiteral(")")}});
}

bool Programa_MSG(TClientDataSet &)
{
    // Program rows get no checks, so this always answers that nothing was logged.
    return false;
}

// Scans the month's action movements. LEFT JOINs keep a movement whose action, program or project
// is absent, and its codes then read as empty. An empty month logs the missing sequence and
// returns true.
bool MovimentoAcao_MSG(const QString &PESSOA, const QString &M, const QString &A)
{
    const QString arq = QStringLiteral("MovimentoAcao");
    const varredura::Janela janela(QStringLiteral("Movimento de Ação."));
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
    TClientDataSet &q = DM->CdsAux3;
    const int total =
        abre(q,
             QStringLiteral("SELECT P.PROGRAMA, A.PROJATIV, T.UNIDADE, M.CODACAO, M.CODLEI, M.TIPOMOV AS IDTIPOMOVIMENTO, "
                            "M.NATUREZA AS NATUREZAACAO, M.TIPOEXECUCAO AS TIPOEXEC, M.TIPOACAO, M.CODPRODUTO, M.MEDIDA, "
                            "M.NOTA AS JUSTIFICA FROM PR_MOVIMENTOACAO M "
                            "LEFT JOIN PPA_ACOES A ON A.CODACAO = M.CODACAO "
                            "LEFT JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG "
                            "LEFT JOIN TABPROJATIV T ON T.PROJATIV = A.PROJATIV WHERE M.IDPESSOA = :PESSOA AND") +
                 noMesAno(QStringLiteral("M.DTMOV")) + QStringLiteral("ORDER BY M.SEQ_ORDCRO, M.CODACAO"),
             entidadeMesAno(PESSOA, M, A));
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, total);
    if (total == 0) {
        semSequencia(arq, QStringLiteral("MOVIMENTO AÇÃO"), q);
        return true;
    }
    bool achou = false;
    while (!q.Eof()) {
        const QString programa = texto(q, "PROGRAMA");
        const QString acao = texto(q, "CODACAO");
        // The shared solution of the nature, execution-type and action-type rules.
        const QString R = QStringLiteral("MÓDULO PPA - INFORMAR IMEDIATAMENTE O SUPORTE DA Quelmaro.") + CR +
                          QStringLiteral("(PROGRAMA Nº ") + programa + QStringLiteral(", AÇÃO Nº ") + acao +
                          QStringLiteral(")");
        const QString natureza = texto(q, "NATUREZAACAO");
        // All three codes read 0 when empty. The nature rule skips an empty value, but the
        // execution and action-type rules have no such guard, so an empty execution type fails
        // ERRO 37 and an empty action type fails ERRO 38. Example: TIPOACAO "7" and "99" pass,
        // while "8" and "" fail.
        const int nat = inteiro(natureza, 0);
        const int exec = inteiro(texto(q, "TIPOEXEC"), 0);
        const int tipo = inteiro(texto(q, "TIPOACAO"), 0);
        // The measure rule carries no error code, and ERRO 36 covers both an empty product code
        // and a nature outside 1, 2, 3 and 99.
        achou |= TMSG::Regras(
            arq, q.RecNo(),
            {{!TMSG::contem(TMSG::MEDIDA_TCE, texto(q, "MEDIDA")), {},
              QStringLiteral("Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE. "),
              QStringLiteral("MÓDULO PPA - CADASTRO DE UNIDADE DE MEDIDA (SIGLA ") + texto(q, "UNIDADE") +
                  QStringLiteral(")")},
             {vazio(texto(q, "CODPRODUTO")),
              "ERRO 36", QStringLiteral("O código da Natureza da Ação não existe na tabela padrão do TCE. "),
              QStringLiteral("MÓDULO PPA - CADASTRO DE PROJETO E ATIVIDADE.") + CR + QStringLiteral("(PROGRAMA Nº ") +
                  programa + QStringLiteral(", AÇÃO Nº ") + acao + QStringLiteral(", PROJETO ATIVIDADE Nº ") +
                  texto(q, "PROJATIV") + QStringLiteral(")")},
             {!vazio(natureza) && nat != 1 && nat != 2 && nat != 3 && nat != 99,
              "ERRO 36", QStringLiteral("O código da Natureza da Ação não existe na tabela padrão do TCE.") + CR +
                  QStringLiteral("Tabela padrão TCE NaturezaAcao"),
              R},
             {exec != 1 && exec != 2 && exec != 99,
              "ERRO 37", QStringLiteral("O código do Tipo de Execução da Ação não existe na tabela padrão do TCE.") + CR +
                  QStringLiteral("Tabela padrão TCE TipoExecucaoAcao"),
              R},
             {!((tipo >= 1 && tipo <= 7) || tipo == 99),
              "ERRO 38", QStringLiteral("O código do Tipo da Ação não existe na tabela padrão do TCE.") + CR +
                  QStringLiteral("Tabela padrão TCE TipoAcao"),
              R},
             {texto(q, "IDTIPOMOVIMENTO").trimmed() != QLatin1String("1") && vazio(texto(q, "JUSTIFICA")),
              "ERRO 41", QStringLiteral("Não foi informado a justificativa na lei do programa. "),
              QStringLiteral("CADASTRO DE LEI DO PPA/LDO (CÓDIGO LEI Nº ") + texto(q, "CODLEI") +
                  QStringLiteral(", PROGRAMA Nº ") + programa + QStringLiteral(", AÇÃO Nº ") + acao +
                  QStringLiteral(")")}});
        TMSG::_Aguarde(QStringLiteral("INC"), {}, {}, 0);
        q.Next();
    }
    return achou;
}

// Compares two totals and logs a single REGRA 5031 entry when they differ. The first is the
// month's journal balance (debit minus credit) of accounts starting with 511 with IE = 2. The
// second is the yearly values of the PPA actions moved in the month. Equal totals return false.
bool MovimentoAcaoAno_INCONS(const QString &PESSOA, const QString &M, const QString &A)
{
    const varredura::Janela janela(QStringLiteral("Movimento das Ações Anuais."),
                              QStringLiteral("Aguarde: Verificando Inconsistências"));
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
    TClientDataSet &q = DM->CdsAux3;
    // The journal's year comes from MEXER of the first CADCLI row, not from A, so only :PESSOA and
    // :MES are bound here.
    abre(q,
         QStringLiteral("SELECT COALESCE(SUM(CAST(C.DEBIT AS NUMERIC(14,2))), 0) - "
                        "COALESCE(SUM(CAST(C.CREDI AS NUMERIC(14,2))), 0) AS TOTAL FROM CONDIA_TCE C "
                        "INNER JOIN TABEMPRESA E ON E.EMPRESA = C.UG "
                        "WHERE C.IE = 2 AND E.CODAUDESP = :PESSOA AND C.BALCO LIKE '511%' "
                        "AND EXTRACT(MONTH FROM C.DATAE) = :MES "
                        "AND EXTRACT(YEAR FROM C.DATAE) = (SELECT FIRST 1 MEXER FROM CADCLI)"),
         {{QStringLiteral("PESSOA"), PESSOA}, {QStringLiteral("MES"), mesDe(M)}});
    // Both totals are brought to two decimals before they are compared.
    const Decimal totalDiario = q.FieldByName(QStringLiteral("TOTAL"))->AsCurrency().rescaled(2);

    // Each action of the month's movements counts once, with the year of the
    // plan its own law starts.
    abre(q,
         QStringLiteral("SELECT CAST(L.ANOINI AS INTEGER) AS ANO, SUM(COALESCE(A.ANO1, 0)) AS ANO1, "
                        "SUM(COALESCE(A.ANO2, 0)) AS ANO2, SUM(COALESCE(A.ANO3, 0)) AS ANO3, "
                        "SUM(COALESCE(A.ANO4, 0)) AS ANO4 FROM PPA_ACOES A "
                        "INNER JOIN PPA_CADASTRO L ON L.CODLEI = A.CODLEI AND L.MODULO = 'PPA' "
                        "WHERE EXISTS (SELECT 1 FROM PR_MOVIMENTOACAO M "
                        "INNER JOIN PPA_CADASTRO ML ON ML.CODLEI = M.CODLEI AND ML.MODULO = 'PPA' "
                        "WHERE M.CODACAO = A.CODACAO AND M.IDPESSOA = :PESSOA AND") +
             noMesAno(QStringLiteral("M.DTMOV")) + QStringLiteral(") GROUP BY 1 ORDER BY 1"),
         entidadeMesAno(PESSOA, M, A));
    // The sum starts at zero, so a month with no moved actions compares zero with the journal
    // total.
    Decimal totalPpa(0, 2);
    const int ano = A.trimmed().toInt();
    for (q.First(); !q.Eof(); q.Next()) {
        // `k` is how many years A lies after the plan's start year, and it selects column
        // ANO(k+1). For example, A one year after ANOINI gives k = 1 and adds ANO2. A plan
        // starting after A, or more than three years before it, adds nothing.
        const int k = ano - q.FieldByName(QStringLiteral("ANO"))->AsInteger();
        if (k >= 0 && k <= 3)
            totalPpa = totalPpa + q.FieldByName(QStringLiteral("ANO%1").arg(k + 1))->AsCurrency();
    }
    totalPpa = totalPpa.rescaled(2);
    // Returns to the first row, so the logged line is that of the first group.
    q.First();
    if (totalPpa == totalDiario)
        return false;
    // The pattern only formats both totals for the message.
    const QString padrao = QStringLiteral("###,#0.00");
    TMSG::Log(QStringLiteral("MovimentoAcaoAno"),
              QStringLiteral("REGRA 5031: A soma de todas as ações do PPA de ") + fmtbr::FormatCurr(padrao, totalPpa) +
                  QStringLiteral(" é diferente do total de (Débitos - Créditos) ") +
                  fmtbr::FormatCurr(padrao, totalDiario) +
                  QStringLiteral(" contabilizados no módulo Diário para a conta 5.1.1 - PPA-APROVADO."),
              QStringLiteral("1 - Verifique os valores informados para as ações do PPA e os valores informados de Débito "
                             "e Crédito para as contas 5.1.1 do módulo Diário Razão.") +
                  CR +
                  QStringLiteral("2 - Execute a atualização de sequência para a opção Movimento Acão no Módulo Orvandel. ") +
                  CR + QStringLiteral("MÓDULO PPA - CADASTRO DE AÇÕES/PROGRAMAS DO PPA E MÓDULO DIÁRIO RAZÃO."),
              q.RecNo());
    return true;
}

bool MovimentoAcaoAno_MSG(TClientDataSet &CDS)
{
    // Builds the law and action reference shared by all three solutions.
    const QString lei = QStringLiteral("(CÓDIGO LEI Nº ") + texto(CDS, "CODLEI") + QStringLiteral(", AÇÃO Nº ") +
                        texto(CDS, "CODACAO");
    const QString tela = QStringLiteral("MÓDULO PPA - CADASTRO DE PROGRAMAS E AÇÕES DO PPA ") + CR + lei;
    TField *meta = CDS.FieldByName(QStringLiteral("METAFISICA"));
    TField *recurso = CDS.FieldByName(QStringLiteral("RECURSO"));
    const bool inclusao = texto(CDS, "TIPOMOV").trimmed() == QLatin1String("1");
    // Three independent rules: ERRO 68 for a negative physical goal, ERRO 69 for a negative
    // resource, and ERRO 71 for a missing note on a movement whose TIPOMOV is not "1". A zero goal
    // or resource passes.
    return TMSG::Regras(QStringLiteral("MovimentoAcaoAno"), CDS.RecNo(),
                    {{meta->AsCurrency().isNegative(), "ERRO 68", QStringLiteral("A Meta Física apresenta valor negativo "),
                      tela + QStringLiteral(", COM VALOR DA META FÍSICA ") + meta->AsString() + QStringLiteral(" )")},
                     {recurso->AsCurrency().isNegative(),
                      "ERRO 69", QStringLiteral("O código do Objetivo do Milênio não existe na Tabela padrão TCE "
                                     "ObjetivoMilenio"),
                      tela + QStringLiteral(", COM VALOR DE RECURSO ") + recurso->AsString() + QStringLiteral(" )")},
                     {!inclusao && vazio(texto(CDS, "NOTA")),
                      "ERRO 71", QStringLiteral("Não foi informado a justificativa na lei do programa. "),
                      QStringLiteral("CADASTRO DE LEI DO PPA/LDO ") + lei + QStringLiteral(")")}});
}
