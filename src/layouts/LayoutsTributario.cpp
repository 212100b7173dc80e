// The tax module ("Tributário"): the month's revenue collections and their
// reversals, as the sequence update numbered them in its staging tables.
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "layouts/Layouts.h"

namespace {
// The entity's rows of the month and working year.
QVariantMap doMes(TDmGerar &g)
{
    return {{QStringLiteral("IDPESSOA"), g.IDPESSOA},
            {QStringLiteral("MES"), g._CbMes},
            {QStringLiteral("ANO"), DM_TCE->MEXER}};
}
}  // namespace

namespace layouts {

std::vector<LayoutDescrito> tributario()
{
    return {
        // The revenue code in its eleven parts, its separators left out.
        {.nome = "DiarioArrecadacao",
         .titulo = "Diário Arrecadação",
         .consulta =
             [](TDmGerar &) {
                 return QStringLiteral("SELECT A.IDPESSOA, A.CODIGO, A.ANO, A.CODRECEITA, A.TIPOORIG, A.TIPODOC, A.DOC, "
                                       "A.TIPOARREC, A.DTLAN, A.VALOR FROM PR_DIARIOARRECADACAO A "
                                       "WHERE A.IDPESSOA = :IDPESSOA AND A.MES = :MES AND A.ANO = :ANO ORDER BY A.CODIGO");
             },
         .parametros = doMes,
         .campos = CamposLayout{texto("IDPESSOA", 7), num("CODIGO", 9), num("ANO", 4)} +
                   partesNum("CODRECEITA",
                             {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 2}, {9, 1}, {11, 1}, {13, 2}, {16, 2}, {19, 2}, {22, 2}}) +
                   CamposLayout{fixo("00"), num(anoExercicio(), 4), fixo("99"), lido("TIPOORIG"), fixo(""), fixo(""),
                                texto("TIPODOC", 2), texto("DOC", 15), lido("TIPOARREC"), data("DTLAN"),
                                valor("VALOR", 16)}},

        // A reversal with the collection it reverses, of its own entity and
        // year: a code repeats from entity to entity, and joined on the code
        // alone a reversal would be written once per entity that has it.
        {.nome = "EstornoDiarioArrecadacao",
         .titulo = "Estorno Diário Arrecadação",
         .consulta =
             [](TDmGerar &) {
                 return QStringLiteral("SELECT E.IDPESSOA, E.CODIGO, E.ANO, E.CODORIG, D.ANO AS ANO_ORIG, E.DTLAN, E.VALOR, "
                                       "E.MOTIVO FROM PR_ESTORNODIARIOARRECADACAO E "
                                       "INNER JOIN PR_DIARIOARRECADACAO D ON D.CODIGO = E.CODORIG "
                                       "AND D.IDPESSOA = E.IDPESSOA AND D.ANO = E.ANO "
                                       "WHERE E.IDPESSOA = :IDPESSOA AND E.MES = :MES AND E.ANO = :ANO "
                                       "ORDER BY E.IDPESSOA, E.CODIGO");
             },
         .parametros = doMes,
         .campos = {texto("IDPESSOA", 7), num("CODIGO", 9), num("ANO", 4), num("CODORIG", 9), num("ANO_ORIG", 4),
                    data("DTLAN"), valor("VALOR", 16), texto("MOTIVO", 250)}},
    };
}

}  // namespace layouts
