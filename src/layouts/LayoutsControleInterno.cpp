// The internal control module ("Controle Interno"): the meter readings of
// the fleet's vehicles, the month's fuel consumption as the sequence update
// numbered it, and the stock of each court fuel code.
#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "layouts/Layouts.h"
#include "platform/data/ClientDataSet.h"
#include "validation/MsgControle.h"
#include "validation/UMsg.h"

#include <QDate>
#include <QHash>

namespace {

// The vehicle's exits of the working year (requisitions paid out), of the
// months that `meses` says.
QString saidas(const QString &funcao, const QString &meses)
{
    return QStringLiteral("COALESCE((SELECT ") + funcao +
           QStringLiteral(" FROM ICADREQ I INNER JOIN REQUI R ON R.REQUI = I.REQUI WHERE I.PLACA = V.PLACA "
                          "AND R.SAID = 'S' AND EXTRACT(YEAR FROM R.DTPAG) = :ANO AND EXTRACT(MONTH FROM R.DTPAG) ") +
           meses + QStringLiteral("), 0)");
}

// The vehicle's initial reading as registered: a text that is no number
// counts as 0.
int kmInicial(TClientDataSet &q)
{
    return valorDe(q, "KMINICIAL").trimmed().toInt();
}

// In January the registered reading; later the lowest reading of the last
// day with exits before the month, else the registered one.
QString leituraInicial(TDmGerar &g, TClientDataSet &q)
{
    const int ultimoDia = q.FieldByName(QStringLiteral("KM_ULTIMO_DIA"))->AsInteger();
    return QString::number(g._CbMes.toInt() == 1 || ultimoDia == 0 ? kmInicial(q) : ultimoDia);
}

// The highest reading of the month, else of the months before, else the
// registered one.
QString leituraFinal(TDmGerar &, TClientDataSet &q)
{
    const int mes = q.FieldByName(QStringLiteral("KM_MES"))->AsInteger();
    const int antes = q.FieldByName(QStringLiteral("KM_ANTES"))->AsInteger();
    return QString::number(mes != 0 ? mes : antes != 0 ? antes : kmInicial(q));
}

// A registered reading that is no number is sent as 0 and reported.
bool kmInicialInvalido(TClientDataSet &q)
{
    const QString km = valorDe(q, "KMINICIAL").trimmed();
    bool ok = false;
    km.toInt(&ok);
    if (km.isEmpty() || ok)
        return false;
    TMSG::Log(QStringLiteral("HodometroHorimetro"),
              QStringLiteral("Quilometragem inicial do veículo não é um número: ") + km + QLatin1Char('.'),
              QStringLiteral("MÓDULO COMPRAS - CADASTRO DE VEÍCULOS. \r(PLACA Nº ") + valorDe(q, "PLACA") +
                  QStringLiteral(", DESCRIÇÃO ") + valorDe(q, "MODELO") + QLatin1Char(')'),
              q.RecNo());
    return true;
}

// Seven lines whatever the stock: the court's fuel codes in their order,
// each with the balances of all its products summed (0 for a code without
// one). The file counts as having records only when some product had a
// balance row.
void estoqueCombustivel(TDmGerar &g, const LayoutDescrito &l)
{
    if (!g.IniciaLayout(l.nome, l.modulo, l.titulo))
        return;
    const QDate inicio(DM_TCE->MEXER.toInt(), g._CbMes.toInt(), 1);
    TClientDataSet &q = DM->CdsAux;
    const int total = g.AbreConsulta(
        q,
        QStringLiteral("SELECT CASE C.TIPOCOMB WHEN 'G' THEN '1' WHEN 'A' THEN '2' WHEN 'D' THEN '3' ELSE '26' END "
                       "AS COMBUSTIVEL, SUM(COALESCE(B.SALDO_ANTERIOR, 0)) AS SALDO_ANTERIOR, "
                       "SUM(COALESCE(B.SALDO_ATUAL, 0)) AS SALDO_ATUAL "
                       "FROM BALANCETE_COMPRAS(:EMPRESA, :INICIO, :FIM, '___.___.___') B "
                       "INNER JOIN CADEST C ON C.CADPRO = B.PRODUTO WHERE C.TIPOPRO = 'C' GROUP BY 1"),
        {{QStringLiteral("EMPRESA"), g._CbEnt.toInt()},
         {QStringLiteral("INICIO"), inicio},
         {QStringLiteral("FIM"), QDate(inicio.year(), inicio.month(), inicio.daysInMonth())}},
        l.nome);
    QHash<QString, std::pair<QString, QString>> saldos;
    for (; !q.Eof(); q.Next())
        saldos.insert(valorDe(q, "COMBUSTIVEL").trimmed(), {valorDe(q, "SALDO_ANTERIOR"), valorDe(q, "SALDO_ATUAL")});
    q.Close();
    const bool registros = total > 0;
    for (const char *codigo : {"1", "2", "3", "4", "5", "6", "26"}) {
        if (g.Interrompido(false, registros))
            return;
        const auto saldo = saldos.value(QLatin1String(codigo), {QStringLiteral("0"), QStringLiteral("0")});
        g.GravaLinha(TDmGerar::MontaLinha({g.Ret(QStringLiteral("S"), g.IDPESSOA, 7), QStringLiteral("1"),
                                           QLatin1String(codigo), g._CbMes, g.Ret(QStringLiteral("N"), DM_TCE->MEXER, 4),
                                           g.Ret(QStringLiteral("Q"), saldo.first, 10),
                                           g.Ret(QStringLiteral("Q"), saldo.second, 10)}));
        ++g.SEQ;
        g.Aguarde(QStringLiteral("INC"));
        DM_TCE->_ProcessarMensagens();
    }
    g.TerminaLayout(false, registros);
}

}  // namespace

namespace layouts {

std::vector<LayoutDescrito> controleInterno()
{
    return {
        // Every vehicle of the database not written off whose asset was
        // acquired up to the month, under the run's entity.
        {.nome = "HodometroHorimetro",
         .titulo = "Hodômetro Horímetro",
         .consulta =
             [](TDmGerar &) {
                 return QStringLiteral("SELECT V.PLACA, V.MODELO, V.CODIGO_BEM_PAR, V.HORIMETRO, V.KMINICIAL, "
                                       "P.SEQ_TCE, ") +
                        saidas(QStringLiteral("MAX(I.KM)"), QStringLiteral("= :MES")) + QStringLiteral(" AS KM_MES, ") +
                        saidas(QStringLiteral("MAX(I.KM)"), QStringLiteral("< :MES")) + QStringLiteral(" AS KM_ANTES, ") +
                        QStringLiteral("COALESCE((SELECT MIN(I.KM) FROM ICADREQ I INNER JOIN REQUI R ON R.REQUI = I.REQUI "
                                       "WHERE I.PLACA = V.PLACA AND R.SAID = 'S' AND R.DTPAG = (SELECT MAX(R2.DTPAG) "
                                       "FROM ICADREQ I2 INNER JOIN REQUI R2 ON R2.REQUI = I2.REQUI WHERE I2.PLACA = V.PLACA "
                                       "AND R2.SAID = 'S' AND EXTRACT(YEAR FROM R2.DTPAG) = :ANO "
                                       "AND EXTRACT(MONTH FROM R2.DTPAG) < :MES)), 0) AS KM_ULTIMO_DIA "
                                       "FROM VEICULO V INNER JOIN PT_CADPAT P ON P.CODIGO_PAT = V.CODIGO_BEM_PAR "
                                       "WHERE COALESCE(V.BAIXADO, 'N') = 'N' AND ((EXTRACT(YEAR FROM P.DATAE_PAT) = :ANO "
                                       "AND EXTRACT(MONTH FROM P.DATAE_PAT) <= :MES) OR EXTRACT(YEAR FROM P.DATAE_PAT) < :ANO) "
                                       "ORDER BY P.SEQ_TCE, V.PLACA");
             },
         .parametros =
             [](TDmGerar &g) {
                 return QVariantMap{{QStringLiteral("ANO"), DM_TCE->MEXER}, {QStringLiteral("MES"), g._CbMes.toInt()}};
             },
         .campos = {texto(idPessoa(), 7), num("SEQ_TCE", 10),
                    texto([](TDmGerar &, TClientDataSet &) { return QStringLiteral("1"); }, 9),
                    num([](TDmGerar &g, TClientDataSet &) { return g._CbMes; }, 2), num(anoExercicio(), 4),
                    texto(
                        [](TDmGerar &, TClientDataSet &q) {
                            return valorDe(q, "HORIMETRO").trimmed() == QLatin1String("S") ? QStringLiteral("2")
                                                                                           : QStringLiteral("1");
                        },
                        2),
                    valor(leituraInicial, 14), valor(leituraFinal, 14), fixo("0.00"), fixo("")},
         .checagem =
             [](TDmGerar &, TClientDataSet &q) {
                 const bool semBem = HodometroHorimetro_MSG(q);
                 return kmInicialInvalido(q) || semBem;
             }},

        {.nome = "ConsumoCombustivel",
         .titulo = "Consúmo combustível",
         .consulta =
             [](TDmGerar &) {
                 return QStringLiteral("SELECT A.CODIGO, A.CDBEM, A.CATEGDESP, A.OBJETODESP, A.MES, A.ANO, A.QTDE "
                                       "FROM PR_CONSUMOCOMBUSTIVEL A WHERE A.IDPESSOA = :IDPESSOA AND A.MES = :MES "
                                       "AND A.ANO = :ANO ORDER BY A.CODIGO");
             },
         .parametros =
             [](TDmGerar &g) {
                 return QVariantMap{{QStringLiteral("IDPESSOA"), g.IDPESSOA},
                                    {QStringLiteral("MES"), g._CbMes},
                                    {QStringLiteral("ANO"), DM_TCE->MEXER}};
             },
         .campos = {texto(idPessoa(), 7), num("CODIGO", 9), num("CDBEM", 10), texto("CATEGDESP", 3),
                    texto("OBJETODESP", 9), num("MES", 2), num("ANO", 4), quantidade("QTDE", 10)}},

        vazio(QStringLiteral("EntradaExtraCombustivel"), QStringLiteral("Entrada Extra Combustível")),
        vazio(QStringLiteral("SaidaExtraCombustivel"), QStringLiteral("Saída Extra Combustível")),
        aMao(QStringLiteral("EstoqueCombustivel"), QStringLiteral("Estoque Combustível"), estoqueCombustivel),
    };
}

}  // namespace layouts
