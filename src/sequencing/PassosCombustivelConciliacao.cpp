// The month's fuel issued to the vehicles of the asset register and the
// bank reconciliation items still open at the month's end.
#include "core/BaseDados_TCE.h"
#include "sequencing/PassosFinanceiros.h"
#include "sequencing/UDmAtualiza.h"

const Reconstrucao &reconstrucaoConsumoCombustivel()
{
    static const Reconstrucao r = [] {
        Reconstrucao r;
        r.cabecalho = QStringLiteral("ConsumoCombustivel");
        r.chave = QStringLiteral("CONSUMOCOMBUSTIVEL");
        r.aviso = QStringLiteral("Consumo de Combustível.");
        r.tabela = QStringLiteral("PR_CONSUMOCOMBUSTIVEL");
        // Below, issued quantities (QUAN2) are summed per asset and fuel kind over requisitions
        // with SAID 'S' and COMP not 'T', paid in :INI <= DTPAG < :FIM. Since TIPOCOMB is limited
        // to A, D and G, only D reaches the CASE's ELSE: G gives '1', A gives '2' and D gives '3'.
        // Plates without a vehicle, or vehicles without an asset, drop out through the inner
        // joins.
        r.doMes = porColunaMes();
        // The year's numbering goes on after every code the entity kept.
        r.antes = QStringLiteral("IDPESSOA = :P");
        // Issues of every entity of the database: the vehicles are the
        // municipality's.
        r.consulta = QStringLiteral(
            "SELECT PT.CODIGO_PAT AS CDBEM, '1' AS CATEGDESP, "
            "CASE CE.TIPOCOMB WHEN 'G' THEN '1' WHEN 'A' THEN '2' ELSE '3' END AS OBJETODESP, "
            "CAST(SUM(COALESCE(I.QUAN2, 0)) AS NUMERIC(10,3)) AS QTDE "
            "FROM ICADREQ I "
            "INNER JOIN REQUI RQ ON RQ.REQUI = I.REQUI "
            "INNER JOIN CADEST CE ON CE.CADPRO = I.CADPRO "
            "INNER JOIN VEICULO V ON V.PLACA = I.PLACA "
            "INNER JOIN PT_CADPAT PT ON PT.CODIGO_PAT = V.CODIGO_BEM_PAR "
            "WHERE CE.TIPOPRO = 'C' AND CE.TIPOCOMB IN ('A', 'D', 'G') AND RQ.SAID = 'S' AND RQ.COMP <> 'T' "
            "AND RQ.DTPAG >= :INI AND RQ.DTPAG < :FIM "
            "GROUP BY PT.CODIGO_PAT, CE.TIPOCOMB ORDER BY 1, 3");
        r.constantes = [](const TDmAtualiza &dm, int mes) {
            return std::vector<std::pair<QString, QVariant>>{{QStringLiteral("IDPESSOA"), dm.IDPESSOA},
                                                             {QStringLiteral("MES"), mesTexto(mes)},
                                                             {QStringLiteral("ANO"), dm.ano()}};
        };
        return r;
    }();
    return r;
}

const Reconstrucao &reconstrucaoConciliacao()
{
    static const Reconstrucao r = [] {
        Reconstrucao r;
        r.cabecalho = QStringLiteral("Conciliação");
        r.chave = QStringLiteral("CONCILIACAO");
        r.aviso = QStringLiteral("Conciliação.");
        r.tabela = QStringLiteral("ORVANDEL_CONCILIACAO");
        r.codigo = QStringLiteral("SEQ");
        // Clears by entity, by the year column EXERC and by the month compared as an integer, so
        // other years' rows stay.
        r.doMes = QStringLiteral("IDPESSOA = :P AND EXERC = :Y AND CAST(MES AS INTEGER) :OP :MES");
        // The items open on the month's last day on the bank accounts; in
        // January also those left open from the earlier years.
        r.consulta = QStringLiteral(
            "SELECT C.BANCO, SUBSTRING(REPLACE(C.AGENCIA, '-', '') FROM 1 FOR 4) AS AGENCIA, "
            "REPLACE(REPLACE(C.CONTA, '-', ''), '.', '') AS CONTA, X.GRUPO AS TIPO, X.DTLAN AS DATAOPERACAO, "
            "CAST(COALESCE(CASE WHEN X.GRUPO IN (1, 3, 6) "
            "THEN SUM(COALESCE(X.CREDI, 0)) - SUM(COALESCE(X.DEBIT, 0)) "
            "ELSE SUM(COALESCE(X.DEBIT, 0)) - SUM(COALESCE(X.CREDI, 0)) END, 0) AS NUMERIC(18,2)) AS VALOR, "
            "CAST(COALESCE(X.NOME, X.NOMEGRUPO) AS VARCHAR(500)) AS DESCRICAO, X.SEQ_CONTABANC, "
            "NULLIF(TRIM(X.TIPODOCFINAN), '') AS TIPODOCFINAN, X.CHEQN, "
            "'CONTA ' || C.CONTA || ' ITEM ' || COALESCE(X.NOME, X.NOMEGRUPO, '') AS CHAVE "
            "FROM CONCILIA_PR(DATEADD(-1 DAY TO CAST(:FIM AS DATE))) X "
            "INNER JOIN DESCON C ON C.CONTA = CAST(X.CONTA AS VARCHAR(20)) "
            "WHERE COALESCE(C.BALCO, '') NOT LIKE '3111%' AND X.GRUPO NOT IN (0, 10) AND X.DTLAN < :FIM "
            "AND (X.DTLAN >= :INI OR EXTRACT(MONTH FROM CAST(:INI AS DATE)) = 1) "
            "GROUP BY C.CONTA, X.GRUPO, X.NOME, X.NOMEGRUPO, X.DTLAN, X.CHEQN, X.TIPODOCFINAN, X.SEQ_CONTABANC, "
            "C.BANCO, C.AGENCIA "
            "ORDER BY X.DTLAN, C.CONTA, X.SEQ_CONTABANC");
        // In the query above, CONCILIA_PR runs for the day before :FIM, the month's last day.
        // VALOR is credits minus debits for groups 1, 3 and 6, and debits minus credits otherwise:
        // group 3 with credits 100 and debits 30 gives 70. AGENCIA keeps four characters after
        // dropping '-', so '1234-5' gives '1234', and a blank TIPODOCFINAN becomes null. Items
        // dated before :INI are kept only when :INI falls in January.
        r.obrigatorias = {{QStringLiteral("SEQ_CONTABANC"),
                           QStringLiteral("item de conciliação sem o código da conta bancária (SEQ_CONTABANC)")}};
        // The same constants, with the year under EXERC, the column the clearing filter reads.
        r.constantes = [](const TDmAtualiza &dm, int mes) {
            return std::vector<std::pair<QString, QVariant>>{{QStringLiteral("IDPESSOA"), dm.IDPESSOA},
                                                             {QStringLiteral("EXERC"), dm.ano()},
                                                             {QStringLiteral("MES"), mesTexto(mes)}};
        };
        return r;
    }();
    return r;
}

// Each step hands its cached description to executaReconstrucao.
void ATUALIZA_CONSUMOCOMBUSTIVEL(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoConsumoCombustivel());
}

void ATUALIZA_CONCILIACAO(TDmAtualiza &dm)
{
    executaReconstrucao(dm, reconstrucaoConciliacao());
}
