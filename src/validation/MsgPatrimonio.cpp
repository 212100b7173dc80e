/*
 * Checks the assets module's data for the court's layouts and reports each problem through
 * TMSG::Log or TMSG::Regras, answering true when anything was reported. Per-row checks read the
 * caller's current record and log its record number as the line. The scans open their own queries
 * on the shared auxiliary datasets of DM, and scope guards close those datasets on every return.
 * SaldoAnteriorBem_INCONS compares, account by account, the summed asset movements of earlier
 * years with one month's journal balance, in two passes over different account prefixes. The
 * helpers bemSequencia and documentoFornecedor build the solution texts that the third-party and
 * registry-office checks share.
 */
#include "validation/MsgPatrimonio.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "platform/data/ClientDataSet.h"
#include "validation/UMsg.h"
#include "validation/Varredura.h"

#include <QScopeGuard>
#include <optional>

namespace {
using varredura::codigoInteiro;
using varredura::CR;
using varredura::texto;
using varredura::vazio;
using varredura::abre;

// Reads the working year from field MEXER of the client dataset, opening the dataset first if it
// is closed. The value stays text and is bound that way.
QString anoDeTrabalho()
{
    TClientDataSet &cli = DM->CdsCliente;
    if (!cli.Active())
        cli.Open();
    return cli.FieldByName(QStringLiteral("MEXER"))->AsString();
}
}  // namespace

// Looks up the row's nature, category, detail and use as one key of the grouping dataset, in that
// order, so that dataset must already be indexed on those four fields in that order. A code that
// codigoInteiro rejects, or a category that is not an integer after trimming (an empty one
// included), skips the lookup and logs. So does a key with no match. Only a found key returns
// false without logging.
bool Bem_MSG(TClientDataSet &CDS, const QString &CATEGORIA)
{
    const QString natureza = texto(CDS, "TIPO_NATUR");
    const QString detalhe = texto(CDS, "TIPO_DETALHE");
    const QString utilizacao = texto(CDS, "TIPO_UTIL");
    const std::optional<int> n = codigoInteiro(natureza), d = codigoInteiro(detalhe), u = codigoInteiro(utilizacao);
    // An asset whose account has no court category has no grouping either.
    bool c = false;
    const int categoria = CATEGORIA.trimmed().toInt(&c);
    TClientDataSet &grupos = DM_TCE->CdsAgrupamentoBem_XML;
    if (n && d && u && c && grupos.FindKey({*n, categoria, *d, *u}))
        return false;

    // The message shows the raw texts as read, not the parsed numbers, and the record number is
    // both written into the text and passed as the line.
    TMSG::Log(QStringLiteral("Bem"),
              QStringLiteral("A combinação entre (idTipoNaturezaBem, idTipoCategoriaBem, idTipoDetalhamentoBem e "
                             "idTipoUtilizacaoBem) ") +
                  CR + QStringLiteral("declarada na linha ") + QString::number(CDS.RecNo()) +
                  QStringLiteral(" da tabela (Bem) não pode ser diferente das possibilidades existentes ") + CR +
                  QStringLiteral("na tabela (TipoAgrupamentoBem).") + CR + QStringLiteral("Conta Contábil Nº ") +
                  texto(CDS, "CONTA_PCASP") + CR + QStringLiteral("Tipo da Natureza Nº ") + natureza + CR +
                  QStringLiteral("Tipo da Categoria Nº ") + CATEGORIA + CR + QStringLiteral("Tipo do Detalhamento Nº ") +
                  detalhe + CR + QStringLiteral("Tipo de Utilização Nº ") + utilizacao,
              CR + QStringLiteral("(CHAPA Nº ") + texto(CDS, "CHAPA_PAT") + QStringLiteral(")") + CR +
                  QStringLiteral("AS POSSÍVEIS SOLUÇÕES SÃO: ") + CR +
                  QStringLiteral(" 1 - VERIFIQUE NO Orvandel, TIPO DE BEM SE O CÓDIGO DO TIPO DO TCE INFORMADO ESTÁ "
                                 "CORRETO.") +
                  CR + CR +
                  QStringLiteral(" 2 - VERIFIQUE SE É NECESSÁRIO CRIAR MAIS OPÇÕES DE TIPO DE BEM NO DRAV PARA ") + CR +
                  QStringLiteral("     VINCULAR O TIPO DE DETALHAMENTO DO TCE E INFORMAR O NOVO TIPO NO CADASTRO DO "
                                 "BEM.") +
                  CR + CR +
                  QStringLiteral(" 3 - VERIFIQUE NO MÓDULO PATRIMÔNIO, CADASTRO DE BENS SE O NÚMERO DA CONTA "
                                 "CONTÁBIL INFORMADO ESTÁ CORRETO."),
              CDS.RecNo());
    return true;
}

bool Bem_MSGDETALHE()
{
    // Lists asset types that at least one asset uses and whose court code is null or blank. The
    // inner join drops types no asset references, and DISTINCT keeps one row per type however many
    // assets share it. Each row is logged once and the progress counter advances per row, so any
    // row makes the result true.
    const varredura::Janela janela(QStringLiteral("Bem Patrimonial."));
    TClientDataSet &q = DM->cdsAUXILIAR;
    // The guard closes the shared auxiliary dataset whichever way the function returns.
    const auto fecha = qScopeGuard([&q] { q.Close(); });
    // Every type that some asset uses, of whatever entity.
    abre(q,
         QStringLiteral("SELECT DISTINCT A.codigo_tip, A.descricao_tip FROM PT_CADTIP A INNER JOIN PT_CADPAT C ON "
                        "C.CODIGO_TIP_PAT = A.CODIGO_TIP WHERE COALESCE(A.codigo_tce_tip,'') = '' "),
         {});
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, q.RecordCount());
    bool achou = false;
    for (; !q.Eof(); q.Next()) {
        TMSG::Log(QStringLiteral("Bem"),
                  QStringLiteral("Tipo de Detalhamento do Bem não preenchido no cadastro de Tipo de Bem. ") + CR +
                      QStringLiteral("Esse tipo está vinculado ao menos a um Bem."),
                  QStringLiteral("MÓDULO Orvandel - RELACIONAMENTO DE TIPO DE BEM. ") + CR +
                      QStringLiteral("(TIPO CÓDIGO: ") + texto(q, "CODIGO_TIP") + CR + QStringLiteral("(TIPO NOME: ") +
                      texto(q, "DESCRICAO_TIP") + QStringLiteral(")"),
                  q.RecNo());
        achou = true;
        TMSG::_Aguarde(QStringLiteral("INC"), {}, {}, 0);
    }
    return achou;
}

namespace {
// One pass of the balance comparison. `prefixos` holds the four-character account prefixes the
// pass covers, and `contas` is only the text shown in the solution.
struct PassoSaldo {
    QString regra;     // "REGRA 5075"
    QStringList prefixos;
    bool credora;      // credit minus debit (depreciation and the like)
    QString contas;    // the accounts as the resolver names them
};
}  // namespace

// Opens the per-account asset totals once and reuses them in both passes. Each pass opens the
// journal balance per account for month M of the working year and matches every account against
// its asset total, which is zero when the account has no assets. Every difference is logged. In
// January the pass also logs accounts with a nonzero asset total that never appeared in its
// journal rows.
bool SaldoAnteriorBem_INCONS(const QString &PESSOA, const QString &M)
{
    const varredura::Janela janela(QStringLiteral("Saldo Anterior dos Bens."));
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
    TClientDataSet &bens = DM->CdsAux4;
    TClientDataSet &diario = DM->CdsAux3;
    const auto fecha = qScopeGuard([&] {
        bens.setIndexFieldNames(QString());
        bens.Close();
        diario.Close();
    });
    // The entity's code and the month are bound, whatever quotes they carry.
    QString mesTexto = M;
    // "'01'" becomes "01" and then 1. A month that still does not parse becomes 0, which matches
    // no journal row.
    mesTexto.remove(QLatin1Char('\''));
    const int mes = mesTexto.trimmed().toInt();
    const QString ano = anoDeTrabalho();
    // Only movements dated in a year before the working year count, so the asset total is the
    // balance brought into that year.
    const QVariantMap params = {{QStringLiteral("PESSOA"), PESSOA}, {QStringLiteral("ANO"), ano}};

    // The index is cleared before the query is replaced and set on BALCO only after it opens.
    bens.setIndexFieldNames(QString());
    abre(bens,
         QStringLiteral("SELECT A.CODIGO_CPL_PAT AS BALCO, "
                        "CAST(COALESCE(SUM(M.VALOR_MOV), 0) AS NUMERIC(18,2)) AS TOTAL_PAT "
                        "FROM PT_MOVBEM M "
                        "LEFT JOIN PT_CADPAT A ON A.CODIGO_PAT = M.CODIGO_PAT_MOV "
                        "LEFT JOIN PT_CADPATS S ON S.CODIGO_SET = A.CODIGO_SET_ATU_PAT "
                        "LEFT JOIN PT_CADPATD D ON D.CODIGO_DES = S.CODIGO_DES_SET "
                        "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA_DES "
                        "WHERE EXTRACT(YEAR FROM M.DATA_MOV) < :ANO AND E.CODAUDESP = :PESSOA "
                        "GROUP BY A.CODIGO_CPL_PAT"),
         params);
    // The journal loop searches this index with the journal's own account code, so both sides must
    // spell the account identically for a match.
    bens.setIndexFieldNames(QStringLiteral("BALCO"));

    const QString continuacao = QStringLiteral("     do módulo Diário Razão.") + CR +
                                QStringLiteral(" 2 - Verifique os movimentos dos bens relacionados a conta contábil ");
    // Pass 5075 takes debit minus credit and pass 5076 takes credit minus debit. Example: an
    // account under 1238 with 300.00 credited and nothing debited in the month totals 300.00 in
    // the second pass.
    const PassoSaldo passos[] = {
        {QStringLiteral("REGRA 5075"), {"1231", "1232", "1241", "1242", "1243"}, false,
         QStringLiteral("1231, 1232, 1241, 1242 e 1243 ")},
        {QStringLiteral("REGRA 5076"), {"1238", "1239", "1248", "1249"}, true, QStringLiteral("1238, 1239 , 1248 e 1249 ")},
    };
    // Logs one difference. Both values arrive as text, so the message shows the datasets' own
    // formatting. `linha` is the journal row, or 0 for an account found only among the assets.
    auto registra = [&](const PassoSaldo &p, const QString &conta, const QString &patrimonio, const QString &noDiario,
                        int linha) {
        TMSG::Log(QStringLiteral("SaldoAnteriorBem"),
                  p.regra + QStringLiteral(": A soma da conta contábil ") + conta + QStringLiteral(" com o valor ") +
                      patrimonio + QStringLiteral(" é diferente ") + CR + QStringLiteral(" do total de (Débitos - Créditos) da conta ") +
                      conta + QStringLiteral(" com o valor ") + noDiario + QStringLiteral(" contabilizados ") + CR +
                      QStringLiteral(" no módulo Diário para o Saldo de Balanço."),
                  QStringLiteral(" 1 - Verifique os valores informados de Débito e Crédito para as contas ") + p.contas +
                      CR + continuacao + conta + QStringLiteral(" no módulo Patrimônio. ") + CR +
                      QStringLiteral(" É possível que os movimentos de exercício anterior do patrimônio do DRAV não "
                                     "estejam iguais ") +
                      CR + QStringLiteral(" aos movimentos lançados no VESPRA 2012."),
                  linha);
    };

    bool achou = false;
    int total = 0;
    for (const PassoSaldo &p : passos) {
        QStringList prefixos;
        for (const QString &x : p.prefixos)
            prefixos << QLatin1Char('\'') + x + QLatin1Char('\'');
        const QString debito = QStringLiteral("CAST(COALESCE(SUM(J.DEBIT), 0) AS NUMERIC(14,2))");
        const QString credito = QStringLiteral("CAST(COALESCE(SUM(J.CREDI), 0) AS NUMERIC(14,2))");
        QVariantMap pp = params;
        pp.insert(QStringLiteral("MES"), mes);
        abre(diario,
             QStringLiteral("SELECT J.BALCO, ") + (p.credora ? credito + QStringLiteral(" - ") + debito
                                                             : debito + QStringLiteral(" - ") + credito) +
                 QStringLiteral(" AS TOTAL_DIARIO FROM CONDIA_TCE J "
                                "INNER JOIN TABEMPRESA E ON E.EMPRESA = J.UG "
                                "WHERE E.CODAUDESP = :PESSOA AND EXTRACT(MONTH FROM J.DATAE) = :MES "
                                "AND EXTRACT(YEAR FROM J.DATAE) = :ANO AND J.IE IN (0, 1) "
                                "AND SUBSTRING(J.BALCO FROM 1 FOR 4) IN (") +
                 prefixos.join(QStringLiteral(", ")) + QStringLiteral(") GROUP BY J.BALCO ORDER BY J.BALCO"),
             pp);
        // The progress total accumulates over both passes, so it counts every journal row seen.
        total += diario.RecordCount();
        TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, total);
        // Accounts seen in this pass's journal rows, used only by the January sweep below. The
        // list starts empty again for each pass.
        QStringList vistas;
        for (; !diario.Eof(); diario.Next()) {
            const QString conta = diario.FieldByName(QStringLiteral("BALCO"))->AsString();
            vistas << conta;
            TField *noDiario = diario.FieldByName(QStringLiteral("TOTAL_DIARIO"));
            const bool temBens = bens.FindKey({conta});
            // Worked example: account 12310101 has assets totalling 1,000.00, and its journal
            // shows debit 1,200.00 and credit 200.00, giving 1,000.00. The values are equal, so
            // nothing is logged. With no asset row, the asset side is zero and any nonzero journal
            // total is logged.
            const Decimal patrimonio = temBens ? bens.FieldByName(QStringLiteral("TOTAL_PAT"))->AsCurrency() : Decimal();
            if (patrimonio != noDiario->AsCurrency()) {
                registra(p, conta,
                         temBens ? bens.FieldByName(QStringLiteral("TOTAL_PAT"))->AsString() : QStringLiteral("0"),
                         noDiario->AsString(), diario.RecNo());
                achou = true;
            }
            TMSG::_Aguarde(QStringLiteral("INC"), {}, {}, 0);
        }
        // The opening entries exist only in January: there an account with
        // assets and no opening entry is a difference too.
        if (mes != 1)
            continue;
        // Restarts from the first asset account, since the FindKey calls above moved the cursor.
        // An account is logged only if it lies under this pass's prefixes, is absent from this
        // pass's journal rows and has a nonzero total. Its journal value and line are logged as 0.
        for (bens.First(); !bens.Eof(); bens.Next()) {
            const QString conta = bens.FieldByName(QStringLiteral("BALCO"))->AsString();
            TField *valor = bens.FieldByName(QStringLiteral("TOTAL_PAT"));
            if (!p.prefixos.contains(conta.left(4)) || vistas.contains(conta) || valor->AsCurrency() == Decimal())
                continue;
            registra(p, conta, valor->AsString(), QStringLiteral("0"), 0);
            achou = true;
        }
    }
    return achou;
}

bool VeiculoEquipamento_MSG(TClientDataSet &CDS)
{
    // The first solution joins " DESCRIÇÃO " without the comma that the two shared solutions
    // carry. No rule has an error code.
    const QString tela = QStringLiteral("MÓDULO COMPRAS - CADASTRO DE VEÍCULOS. ") + CR + QStringLiteral("(PLACA Nº ") +
                         texto(CDS, "PLACA");
    const QString modelo = texto(CDS, "MODELO") + QStringLiteral(")");
    const QString virgula = tela + QStringLiteral(", DESCRIÇÃO ") + modelo;
    return TMSG::Regras(QStringLiteral("VeiculoEquipamento"), CDS.RecNo(),
                        {
                            {vazio(texto(CDS, "FIPE_CODMODELO")), {}, "Código FIPE do veículo não foi informado.",
                             tela + QStringLiteral(" DESCRIÇÃO ") + modelo},
                            {vazio(texto(CDS, "RENAVAM")), {}, "Número do Renavam do veículo não foi informado.", virgula},
                            {vazio(texto(CDS, "CODIGO_BEM_PAR")), {},
                             "Veículo não possui código de Bem Patrimonial informado.", virgula},
                        });
}

namespace {
QString bemSequencia(TClientDataSet &CDS)
{
    // Closes the solution texts with a line break and the asset's sequence code.
    return CR + QStringLiteral("(BEM SEQUÊNCIA ") + texto(CDS, "CODIGO_PAT") + QStringLiteral(")");
}

// The supplier's document of an asset of others or of its registry office.
bool documentoFornecedor(TClientDataSet &CDS, const QString &arquivo, const QString &tela, const QString &fornecedor)
{
    // `fornecedor` follows the word "fornecedor" with no space added, so callers pass it either
    // empty or starting with a space.
    const QString inicio = tela + CR + QStringLiteral("Verifique se o fornecedor") + fornecedor +
                           QStringLiteral(" foi informado no Bem ou se o ");
    const QString fim = QStringLiteral(" não foi informado no cadastro do fornecedor. ") + bemSequencia(CDS);
    // Two rules, one for an empty document type and one for an empty CPF/CNPJ. Both solutions end
    // with the asset's sequence.
    return TMSG::Regras(arquivo, CDS.RecNo(),
                        {
                            {vazio(texto(CDS, "TIPODOC")), {}, "Fornecedor ou Tipo de Documento não foi informado.",
                             inicio + QStringLiteral("tipo de documento") + fim},
                            {vazio(texto(CDS, "CNPJCREDOR")), {}, "CPF/CNPJ não informado.",
                             inicio + QStringLiteral("número do CPF/CNPJ") + fim},
                        });
}
}  // namespace

bool PropriedadeBemTerceiro_MSG(TClientDataSet &CDS)
{
    // The third-party asset's supplier is checked with nothing added after the word "fornecedor".
    return documentoFornecedor(CDS, QStringLiteral("PropriedadeBemTerceiro"),
                               QStringLiteral("MÓDULO PATRIMÔNIO - CADASTRO BENS. "), QString());
}

bool BaixaPropriedadeBemTerceiro_MSG(TClientDataSet &CDS)
{
    // A single rule: the disposal movement must carry a reason. The solution names the asset's
    // sequence.
    return TMSG::Regras(QStringLiteral("BaixaPropriedadeBemTerceiro"), CDS.RecNo(),
                        {{vazio(texto(CDS, "MOTIVO")), {},
                          "Tipo de motivo da baixa não informado no movimento de baixa do bem.",
                          QStringLiteral("MÓDULO PATRIMÔNIO - CADASTRO BENS. ") + bemSequencia(CDS)}});
}

bool ImovelXMatricula_MSG(TClientDataSet &CDS)
{
    // The registry office is checked as a supplier, so the same document-type and CPF/CNPJ rules
    // apply, with " (cartório)" naming it in the solution.
    return documentoFornecedor(
        CDS, QStringLiteral("ImovelXMatricula"),
        QStringLiteral("MÓDULO PATRIMÔNIO - CADASTRO BENS - ABA BENS IMÓVEIS - CÓDIGO DO CARTÓRIO "),
        QStringLiteral(" (cartório)"));
}

bool LocalizacaoBemMovel_MSG(TClientDataSet &CDS)
{
    // A single rule: the sector's responsible person needs a CPF. The solution names the sector
    // code.
    return TMSG::Regras(QStringLiteral("LocalizacaoBemMovel"), CDS.RecNo(),
                        {{vazio(texto(CDS, "CPF")), {}, "CPF do responsável não informado no cadastro de setor do bem.",
                          QStringLiteral("MÓDULO PATRIMÔNIO - CADASTRO DE SETORES DE BENS ") + CR +
                              QStringLiteral("(SETOR CÓDIGO ") + texto(CDS, "CDSETOR") + QStringLiteral(")")}});
}
