/*
 * Checks the rows of the public works layouts and scans the month's construction works for their
 * inspectors, logging each finding with a fix text that names the work by its NUMERO. The record
 * checks read the current row of the dataset they are given, test each rule's condition, and
 * return whether anything was logged. ResponsabilidadeTecnica_MSG instead opens two queries on the
 * shared auxiliary datasets CdsAux3 and CdsAux4, both ordered by the work's sequential number. It
 * walks them together in one pass, and on every return it closes both and removes its wait window.
 */
#include "validation/MsgObras.h"

#include "core/BaseDados.h"
#include "export/Layout.h"
#include "platform/data/ClientDataSet.h"
#include "validation/UMsg.h"
#include "validation/Varredura.h"

#include <QScopeGuard>

namespace {
using varredura::CR;
using varredura::texto;
using varredura::vazio;
using varredura::abre;

// Appends the work's number to a fix text, e.g. NUMERO 12 gives " (OBRA Nº 12)".
QString obra(TClientDataSet &CDS)
{
    return QStringLiteral(" (OBRA Nº ") + texto(CDS, "NUMERO") + QLatin1Char(')');
}

// "MÓDULO CONTAS - CADASTRO DE OBRAS", CR, " (OBRA Nº ", NUMERO, ")".
QString cadastroDeObras(TClientDataSet &CDS)
{
    return QStringLiteral("MÓDULO CONTAS - CADASTRO DE OBRAS") + CR + obra(CDS);
}

}  // namespace

namespace obras {
// Worked cases: "01 - Empreitada" keeps "01", which is 1, giving "1"; " 3x" keeps " 3", trimmed to
// "3"; "AB" and an empty regime fail toInt, giving the empty string that callers read as a missing
// regime.
QString tipoPlanilha(const QString &regExec)
{
    bool ok = false;
    const int n = regExec.left(2).trimmed().toInt(&ok);
    return ok ? QString::number(n) : QString();
}
}  // namespace obras

bool Intervencao_MSG(TClientDataSet &CDS)
{
    // A date stored as only its separators "/  /" counts as not given, just as an empty one does.
    const QString data = texto(CDS, "DATA").trimmed();
    // The quantity and unit rules point to the specifications tab (b), and the term, value, regime
    // and type rules use c; a is the plain cadastre path.
    const QString a = cadastroDeObras(CDS);
    const QString b = QStringLiteral("MÓDULO CONTAS - CADASTRO DE OBRAS, ABA ESPECIFICAÇÕES ") + CR + obra(CDS);
    const QString c = QStringLiteral("MÓDULO CONTAS - CADASTRO DE OBRAS ") + CR + obra(CDS);
    // Each entry pairs a condition with its code (left empty here), its message and its fix text;
    // the result is used as whether this row logged.
    return TMSG::Regras(QStringLiteral("Intervencao"), CDS.RecNo(),
                        {{vazio(texto(CDS, "NOME")), {}, u"Descrição da obra não informado.", a},
                         {vazio(texto(CDS, "OBJETO")), {}, u"Objeto da obra não informado.", a},
                         {vazio(texto(CDS, "DIMENSAO")), {}, u"Quantidade da obra não informado.", b},
                         {vazio(texto(CDS, "UNID")), {}, u"Unidade de Medida da obra não informado.", b},
                         {vazio(texto(CDS, "PRAZO")), {}, u"Prazo da obra não informado.", c},
                         {vazio(texto(CDS, "VALOR")), {}, u"Valor da obra não informado.", c},
                         {vazio(texto(CDS, "REGIME")), {}, u"Regime de Execução da obra não informado.", c},
                         {vazio(texto(CDS, "TIPOOBRA")), {}, u"Tipo da obra não informado.", c},
                         {data.isEmpty() || data == QLatin1String("/  /"), {}, u"Data base da obra não informado.", a}});
}

bool Acompanhamento_MSG(TClientDataSet &CDS)
{
    // The follow-up passes as soon as CPFRESP is non-empty by vazio's test; nothing here checks
    // the CPF's form.
    if (!vazio(texto(CDS, "CPFRESP")))
        return false;
    TMSG::Log(QStringLiteral("Acompanhamento"), QStringLiteral("CPF do fiscal não informado."),
              QStringLiteral("Informe o código do fiscal no campo Fiscal(1) do Cadastro de Medição da Obras.") + CR +
                  QStringLiteral("MÓDULO CONTAS - CADASTRO DE OBRAS / MEDIÇÃO") + CR + obra(CDS),
              CDS.RecNo());
    return true;
}

bool Medicao_MSG(TClientDataSet &CDS)
{
    // Only the exact marker "NINF" (after trimming) logs, so an empty TIPOACOMP or any other kind
    // passes.
    if (texto(CDS, "TIPOACOMP").trimmed() != QLatin1String("NINF"))
        return false;
    TMSG::Log(QStringLiteral("Medicao"), QStringLiteral("Tipo de medição não informado."),
              QStringLiteral("Selecione um tipo de medição no Cadastro de Medição de Obras.") + CR +
                  QStringLiteral("MÓDULO CONTAS - CADASTRO DE OBRAS / MEDIÇÃO") + CR + obra(CDS),
              CDS.RecNo());
    return true;
}

bool AssociacaoIntervencaoAnterior_MSG(TClientDataSet &CDS)
{
    const QString r = cadastroDeObras(CDS);
    return TMSG::Regras(
        QStringLiteral("AssociacaoIntervencaoAnterior"), CDS.RecNo(),
        {{vazio(texto(CDS, "INTERVENCAO_ANT")), {}, u"Número da intervenção da obra anterior a 2013 não informado.", r},
         {vazio(texto(CDS, "ANOINI")), {}, u"Data de Início da obra anterior a 2013 não informado.", r}});
}

bool PlanilhaOrcamento_MSG(TClientDataSet &CDS)
{
    // The work's own texts for these two values, under this layout's name.
    const QString r = QStringLiteral("MÓDULO CONTAS - CADASTRO DE OBRAS ") + CR + obra(CDS);
    // The regime counts as missing whenever tipoPlanilha cannot read a number from its first two
    // characters, even when REG_EXEC holds text such as "AB".
    return TMSG::Regras(
        QStringLiteral("PlanilhaOrcamento"), CDS.RecNo(),
        {{vazio(texto(CDS, "VALOR")), {}, u"Valor da obra não informado.", r},
         {obras::tipoPlanilha(texto(CDS, "REG_EXEC")).isEmpty(), {}, u"Regime de Execução da obra não informado.", r}});
}

bool ResponsabilidadeTecnica_MSG(const QString &PESSOA, const QString &M, const QString &ANO)
{
    // The window is created before the guard below, so the guard's DESTRUIR always pairs with this
    // CRIAR.
    TMSG::_Aguarde(QStringLiteral("CRIAR"), QStringLiteral("Responsabilidade Técnica (Intervenções)"),
                   QStringLiteral("Aguarde: Verificando Inconsistências."), 0);
    TClientDataSet &obrasDoMes = DM->CdsAux3;
    TClientDataSet &fiscais = DM->CdsAux4;
    // Runs on every way out, including an exception from abre, so CdsAux3 and CdsAux4 are left
    // closed for their next users.
    const auto fim = qScopeGuard([&] {
        fiscais.Close();
        obrasDoMes.Close();
        TMSG::_Aguarde(QStringLiteral("DESTRUIR"), {}, {}, 0);
    });

    // The month as the run gives it ("'03'") or as the inconsistency check
    // does ("03").
    QString mes = M;
    // "'03'" becomes "03", then 3 after toInt; a month that is not a number becomes 0, which
    // matches no date, so no works are read and the scan returns false.
    mes.remove(QLatin1Char('\''));
    const QVariantMap params = {{QStringLiteral("PESSOA"), PESSOA},
                                {QStringLiteral("MES"), mes.trimmed().toInt()},
                                {QStringLiteral("ANO"), ANO}};
    // Both statements share this filter, so the inspectors' query covers exactly the works the
    // loop walks.
    const QString daEntidadeNoMes = QStringLiteral(
        " INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA WHERE B.CODAUDESP = :PESSOA "
        "AND EXTRACT(MONTH FROM A.DATA) = :MES AND EXTRACT(YEAR FROM A.DATA) = :ANO "
        "AND SUBSTRING(A.categoria FROM 1 FOR 2) = '2' ");
    // Ordering by SEQUENCIAL is required: the loop below merges these rows with the inspectors,
    // which are ordered by the same number.
    abre(obrasDoMes, QStringLiteral("SELECT A.NUMERO, A.SEQUENCIAL FROM CADOBRA A") + daEntidadeNoMes +
                         QStringLiteral("ORDER BY A.SEQUENCIAL"),
         params);
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, obrasDoMes.RecordCount());
    // Every inspector of those works at once, in the order of the works; a
    // work's first is the first of its distinct (CPF, CREA) pairs.
    abre(fiscais,
         QStringLiteral("SELECT DISTINCT F.NUMOBRA, ") + semPontuacao(QStringLiteral("C.CPF")) +
             QStringLiteral(" AS CPFRESP, ") + semPontuacao(QStringLiteral("C.CREA")) +
             QStringLiteral(" AS CREA FROM CADOBRAFISCAL F INNER JOIN CADFISCAL C ON C.CODIGO = F.NUMFISCAL "
                            "INNER JOIN CADOBRA A ON A.SEQUENCIAL = F.NUMOBRA") +
             daEntidadeNoMes + QStringLiteral("ORDER BY 1, 2, 3"),
         params);

    bool achou = false;
    // A merge: for each work the inspector cursor skips rows of smaller work numbers and is never
    // moved back. Example: works 5 and 8 with inspector rows 5, 5, 9. Work 5 stops on its first
    // row. Work 8 skips both 5s and stops on 9, which is not 8, so it has no inspector.
    for (; !obrasDoMes.Eof(); obrasDoMes.Next()) {
        const int sequencial = obrasDoMes.FieldByName(QStringLiteral("SEQUENCIAL"))->AsInteger();
        while (!fiscais.Eof() && fiscais.FieldByName(QStringLiteral("NUMOBRA"))->AsInteger() < sequencial)
            fiscais.Next();
        // No inspector when the cursor ran out or stopped on a later work.
        const bool semFiscal =
            fiscais.Eof() || fiscais.FieldByName(QStringLiteral("NUMOBRA"))->AsInteger() != sequencial;
        const QString r = QStringLiteral("MÓDULO CONTAS - CADASTRO DE OBRAS - FISCAIS ") + CR + obra(obrasDoMes);
        // The CPF and CREA rules are guarded by !semFiscal so they never read another work's row;
        // they test only the cursor's row, the work's first (CPF, CREA) pair.
        if (TMSG::Regras(QStringLiteral("ResponsabilidadeTecnica"), obrasDoMes.RecNo(),
                         {{semFiscal, {},
                           QString(QStringLiteral("REGRA 5388: Para as obras do Tipo de Intervenção = 1 (Construção)") +
                                   CR + QStringLiteral(" é obrigatório informar o fiscal da obra.")),
                           r},
                          {!semFiscal && vazio(texto(fiscais, "CPFRESP")), {},
                           u"CPF do Responsável não informado no cadastro de fiscais de Obra.", r},
                          {!semFiscal && vazio(texto(fiscais, "CREA")), {},
                           u"CREA do Responsável não informado no cadastro de fiscais de Obra.", r}}))
            achou = true;
        // One step per work, counted against the TOTAL set from the works' row count.
        TMSG::_Aguarde(QStringLiteral("INC"), {}, {}, 0);
    }
    return achou;
}
