/*
 * Checks commitments, settlements and their documents for the court, in two kinds. The row checks
 * take a layout's row together with helpers read once per file. Autorizadores maps each budget
 * unit to its authorisers' terms and picks the CPF in force on a date, and CadastroPessoas keeps
 * normalised type-and-document keys for lookups. The month scans take the entity, month and year,
 * sum the Contas figures and the court journal's with DM's CdsAux3 and CdsAux4, and log each
 * difference under a rule number. Every function answers whether it logged, except
 * AutorizadorDespesa_MSG, which answers a flag and a CPF.
 */
#include "validation/MsgEmpenhos.h"

#include "core/BaseDados.h"
#include "core/Funcoes.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Database.h"
#include "platform/text/Formats.h"
#include "validation/UMsg.h"
#include "validation/Varredura.h"

#include <QScopeGuard>
#include <algorithm>

namespace {
using varredura::CR;
using varredura::texto;
using varredura::vazio;

// Removes dots, dashes and slashes only, so '123.456.789-00' becomes '12345678900' while blanks
// stay.
QString semPontuacao(QString doc)
{
    return doc.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
}

// The '|' keeps the parts apart, so power '1' with organ '23' and power '12' with organ '3' give
// different keys.
QString chaveUnidade(const QString &poder, const QString &orgao, const QString &unidade)
{
    return poder + QLatin1Char('|') + orgao + QLatin1Char('|') + unidade;
}
}  // namespace

// Reads every authoriser row in one query. A null DTINI or DTFIM becomes an invalid QDate, which
// cpf() treats as an open start or an open end.
Autorizadores Autorizadores::le()
{
    Autorizadores a;
    const db::ResultTable t = db::selectAll(
        DM->Conexao, QStringLiteral("SELECT PODER, ORGAO, UNIDADE, CPF, DTINI, DTFIM FROM TABAUTORIZADOR"));
    for (const auto &r : t.rows)
        a.inclui(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toDate(), r[5].toDate());
    return a;
}

void Autorizadores::inclui(const QString &poder, const QString &orgao, const QString &unidade, const QString &cpf,
                           const QDate &inicio, const QDate &fim)
{
    // Every term of a unit is kept, in the order read, with its CPF stored without punctuation.
    unidades_[chaveUnidade(poder, orgao, unidade)].push_back(Termo{semPontuacao(cpf), inicio, fim});
}

std::optional<QString> Autorizadores::cpf(const QString &poder, const QString &orgao, const QString &unidade,
                                          const QDate &data) const
{
    // An unknown unit, or one without terms, has no authoriser; every other unit gets a CPF below.
    const auto it = unidades_.constFind(chaveUnidade(poder, orgao, unidade));
    if (it == unidades_.constEnd() || it->empty())
        return std::nullopt;
    // The later appointment first; a term without a start is the oldest.
    // Two terms from the same day: the one that lasts longer (an open end
    // the longest), then the smaller CPF, so that the rows' order never
    // picks the authoriser.
    auto antes = [](const Termo &a, const Termo &b) {
        // Between starts, an invalid one sorts first, so a dated start is the later appointment.
        if (a.inicio != b.inicio)
            return !a.inicio.isValid() || (b.inicio.isValid() && a.inicio < b.inicio);
        // With equal starts, the earlier end sorts first and an open end sorts last, so the longer
        // term wins.
        if (a.fim != b.fim)
            return a.fim.isValid() && (!b.fim.isValid() || a.fim < b.fim);
        // With the same start and end, the greater CPF sorts first, so the smaller CPF is chosen.
        return a.cpf > b.cpf;
    };
    // cobre is the latest term in force on the date, and ultimo is the latest of all, used when no
    // term covers the date.
    const Termo *cobre = nullptr;
    const Termo *ultimo = nullptr;
    for (const Termo &t : *it) {
        if (!ultimo || antes(*ultimo, t))
            ultimo = &t;
        // Example: term A runs from day 1 to day 10 and term B from day 5 with an open end. On day
        // 7 both cover and B wins by its later start. On day 20 only B covers. With A alone, day
        // 20 finds no cover and A is answered as the last term.
        const bool comecou = !t.inicio.isValid() || t.inicio <= data;
        const bool naoAcabou = !t.fim.isValid() || t.fim >= data;
        if (comecou && naoAcabou && (!cobre || antes(*cobre, t)))
            cobre = &t;
    }
    // ultimo is set by the first term, since the list was checked not to be empty.
    return (cobre ? cobre : ultimo)->cpf;
}

CadastroPessoas CadastroPessoas::le()
{
    // The whole register, each person read as it comes: a large town has
    // a hundred thousand.
    CadastroPessoas p;
    // Only type and document are read; nothing else of the person is kept.
    db::Statement s(DM->Conexao, QStringLiteral("SELECT TIPODOC, DOC FROM PR_PESSOAAM"));
    s.Open();
    // Each row becomes its normalised key, so two rows differing only in punctuation or
    // surrounding blanks give the same key.
    while (s.Fetch())
        p.inclui(s.value(0).toString(), s.value(1).toString());
    return p;
}

namespace {
// The type and the document without punctuation, each without the blanks
// around it, made in one piece.
QString chavePessoa(const QString &tipodoc, const QString &doc)
{
    // Example: type ' 2 ' and document ' 123.456.789-00 ' give '2|12345678900'. The type is
    // trimmed before the copy, and the document only after its punctuation is dropped.
    const QStringView tipo = QStringView(tipodoc).trimmed();
    // Sized for the longest possible key (type, '|' and the whole document), then truncated below
    // to what was written.
    QString chave(tipo.size() + 1 + doc.size(), Qt::Uninitialized);
    QChar *p = std::copy(tipo.begin(), tipo.end(), chave.data());
    *p++ = QLatin1Char('|');
    QChar *const inicio = p;
    for (const QChar c : doc)
        if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/'))
            *p++ = c;
    // The blanks the punctuation left at either end go as well.
    QChar *fim = p;
    // Trailing blanks are cut by moving the end back, and leading ones by moving the start past
    // them.
    while (fim > inicio && fim[-1].isSpace())
        --fim;
    QChar *comeco = inicio;
    while (comeco < fim && comeco->isSpace())
        ++comeco;
    // The kept part is moved down to just after '|' only when leading blanks were skipped.
    if (comeco != inicio)
        fim = std::copy(comeco, fim, inicio);
    // The final length is the type and '|' plus the kept part of the document.
    chave.truncate(fim - chave.constData());
    return chave;
}
}  // namespace

void CadastroPessoas::inclui(const QString &tipodoc, const QString &doc)
{
    chaves_.insert(chavePessoa(tipodoc, doc));
}

bool CadastroPessoas::contem(const QString &tipodoc, const QString &doc) const
{
    // Both sides go through chavePessoa, so a lookup finds a person whatever punctuation or
    // surrounding blanks either spelling has.
    return chaves_.contains(chavePessoa(tipodoc, doc));
}

// Answers 'F' with the CPF of the authoriser in force on the row's DATAE. Otherwise it logs the
// missing authoriser and answers 'T' with an empty CPF. Any unit with at least one term gets a
// CPF, even outside its dates.
std::pair<QString, QString> AutorizadorDespesa_MSG(TClientDataSet &CDS, const QString &ARQ,
                                                   const Autorizadores &autorizadores)
{
    const QString poder = texto(CDS, "PODER"), orgao = texto(CDS, "ORGAO"), unidade = texto(CDS, "UNIDADE");
    const std::optional<QString> cpf =
        autorizadores.cpf(poder, orgao, unidade, CDS.FieldByName(QStringLiteral("DATAE"))->AsDate());
    if (cpf)
        return {QStringLiteral("F"), *cpf};
    TMSG::Log(ARQ,
              QStringLiteral("NÃO EXISTE AUTORIZADOR PARA O PODER, ÓRGÃO E UNIDADE INFORMADOS ") + CR +
                  QStringLiteral("NA FICHA DO EMPENHOINFORME O AUTORIZADOR PARA O PODER: ") + poder +
                  QStringLiteral(", ÓRGÃO: ") + orgao + QStringLiteral(" e UNIDADE: ") + unidade + CR +
                  QStringLiteral(" DENTRO DO CADASTRO DE AUTORIZADOR DE DESPESA POR UNIDADE"),
              QStringLiteral("MÓDULO CONTAS - FICHA DO EMPENHO") + CR + QStringLiteral(" (EMPENHO Nº ") +
                  texto(CDS, "NEMPG") + QStringLiteral(" E FICHA Nº ") + texto(CDS, "FICHA") + QLatin1Char(')'),
              CDS.RecNo());
    return {QStringLiteral("T"), QString()};
}

// The four rules are independent, so an empty document may break the register rule too, and then
// both are logged.
bool DetalheEmpenho_MSG(TClientDataSet &CDS, const CadastroPessoas &pessoas)
{
    const QString tipo = texto(CDS, "TIPODOC").trimmed();
    const QString doc = texto(CDS, "CNPJCREDOR");
    const bool naoCadastrado = !pessoas.contem(tipo, doc);
    const bool semDocumento = vazio(doc);
    // The CPF and CNPJ digit checks run only for types '2' and '3' with a document present; other
    // types are only looked up.
    const bool cpfInvalido = tipo == QLatin1String("2") && !semDocumento && !cpf(doc);
    const bool cnpjInvalido = tipo == QLatin1String("3") && !semDocumento && !cgc(doc);
    if (!naoCadastrado && !semDocumento && !cpfInvalido && !cnpjInvalido)
        return false;
    auto resolver = [&](const QString &tela) {
        return tela + CR + QStringLiteral(" (EMPENHO Nº ") + texto(CDS, "NEMPG") + CR + QStringLiteral("  FICHA Nº ") +
               texto(CDS, "FICHA") + CR + QStringLiteral("  CÓD. FORNECEDOR Nº ") + texto(CDS, "CODIF") + CR +
               QStringLiteral("  DOCUMENTO FORNECEDOR Nº ") + doc + QLatin1Char(')');
    };
    // The persons register is where the first three rules are fixed. The empty document points to
    // the suppliers register instead, and that text is built only when the rule is broken.
    const QString r1 = resolver(QStringLiteral("MÓDULO Orvandel - CADASTRO DE PESSOAS "));
    return TMSG::Regras(QStringLiteral("DetalheEmpenho"), CDS.RecNo(),
                        {
                            {naoCadastrado, {}, "O Credor vinculado ao Empenho não existe no Cadastro de Pessoas.", r1},
                            {cpfInvalido, {}, "O CPF do Credor do Empenho é Inválido.", r1},
                            {cnpjInvalido, {}, "O CNPJ do Credor do Empenho é Inválido.", r1},
                            {semDocumento, {}, "O CPF/CNPJ do Credor do Empenho não pode ser vazio.",
                             semDocumento ? resolver(QStringLiteral("MÓDULO CONTAS - CADASTRO DE FORNECEDORES "))
                                          : QString()},
                        });
}

bool Liquidacao_MSG(TClientDataSet &CDS)
{
    // A filled liquidator passes; otherwise the single rule goes to Regras as always broken.
    if (!vazio(texto(CDS, "LIQUIDANTE")))
        return false;
    return TMSG::Regras(QStringLiteral("Liquidacao"), CDS.RecNo(),
                        {{true, {}, "CPF/CNPJ não informado.",
                          QStringLiteral("MÓDULO DRAV8 PRINCIPAL - CADASTRO DE USUÁRIOS DO SISTEMA") + CR +
                              QStringLiteral(" (NOME LIQUIDANTE: ") + texto(CDS, "NOME") +
                              QStringLiteral(" EMPENHO Nº ") + texto(CDS, "NEMPG") + QLatin1Char(')')}});
}

bool EstornoLiquidacao_MSG(TClientDataSet &CDS)
{
    const QString origem = texto(CDS, "SEQ_ORIG").trimmed();
    // Both an empty origin and '0' mean the reversal's source settlement has no court sequence
    // yet.
    if (!origem.isEmpty() && origem != QLatin1String("0"))
        return false;
    return TMSG::Regras(
        QStringLiteral("EstornoLiquidacao"), CDS.RecNo(),
        {{true, {},
          QStringLiteral("Atualização de código sequencial para o arquivo de estorno não foi realizado ou ") + CR +
              QStringLiteral("código sequencial do TCE da Liquidação de RAP de Origem não informado."),
          QStringLiteral("Execute o procedimento de atualização de sequência de códigos ou informe a Sequencia para a "
                         "Liquidação de RAP.") +
              CR + QStringLiteral(" (EMPENHO Nº ") + texto(CDS, "NEMPG") + QStringLiteral(" LIQUIDAÇÃO: ") +
              texto(CDS, "NUMSUB") + QStringLiteral(" )")}});
}

namespace {
bool documentoFiscal(const QString &arquivo, TClientDataSet &CDS)
{
    const QString tipoSerie = texto(CDS, "TIPOSERIE");
    // The series is required only outside payroll commitments, when the type is '99' and the
    // series reads 'NINF'. A type missing from the court's table is reported whatever the series.
    const bool semSerie = texto(CDS, "EMPENHO_FOLHA") != QLatin1String("S") && tipoSerie == QLatin1String("99") &&
                          texto(CDS, "SERIE") == QLatin1String("NINF");
    const bool tipoForaDaTabela = !TMSG::contem(TMSG::TIPOSERIE_TCE, tipoSerie);
    if (!semSerie && !tipoForaDaTabela)
        return false;
    // TABELA is shown without its quotes.
    const QString resolver = QStringLiteral("MÓDULO CONTAS/Orvandel - CADASTRO DE ") +
                             texto(CDS, "TABELA").remove(QLatin1Char('\'')) + CR + QStringLiteral(" (DOCUMENTO: ") +
                             texto(CDS, "NUMDOC") + CR + QStringLiteral(" EMPENHO Nº: ") + texto(CDS, "NEMPG") + CR +
                             QStringLiteral(" LIQUIDAÇÃO Nº ") + texto(CDS, "NUMSUB") + QLatin1Char(')');
    return TMSG::Regras(arquivo, CDS.RecNo(),
                        {
                            {semSerie, {}, "Tipo da Série é 99, portanto, a série da nota deve ser informada.", resolver},
                            {tipoForaDaTabela, {}, "Tipo da Série não existe na tabela padrão TipoSerieFiscal do TCE.",
                             resolver},
                        });
}
}  // namespace

bool DocumentoFiscalLiquidacao_MSG(TClientDataSet &CDS)
{
    return documentoFiscal(QStringLiteral("DocumentoFiscalLiquidacao"), CDS);
}

bool EstornoDocumentoFiscalLiquidacao_MSG(TClientDataSet &CDS)
{
    return documentoFiscal(QStringLiteral("EstornoDocumentoFiscalLiquidacao"), CDS);
}

bool LiquidacaoQuantitativaEmpenho_MSG(TClientDataSet &CDS)
{
    const QString categoria = texto(CDS, "CATEG_DESP"), objeto = texto(CDS, "OBJETO_DESP");
    // Either half missing breaks the first rule; the pair and the unit of measure are then looked
    // up in the court's tables separately.
    const bool semPar = vazio(categoria) || vazio(objeto);
    const bool parForaDaTabela = !TMSG::contem(TMSG::CATEG_OBJ_TCE, categoria, objeto);
    const bool medidaForaDaTabela = !TMSG::contem(TMSG::MEDIDA_TCE, texto(CDS, "UNIDMED"));
    if (!semPar && !parForaDaTabela && !medidaForaDaTabela)
        return false;
    const QString resolver = QStringLiteral("MÓDULO CONTAS - CADASTRO DE ITEM DE LIQUIDAÇÃO") + CR +
                             QStringLiteral(" (EMPENHO Nº ") + texto(CDS, "NEMPG") + QStringLiteral(" LIQUIDAÇÃO Nº ") +
                             texto(CDS, "NUMSUB") + QLatin1Char(')');
    return TMSG::Regras(
        QStringLiteral("LiquidacaoQuantitativaEmpenho"), CDS.RecNo(),
        {
            {semPar, {},
             "Relacionamento de Categoria da Despesa do TCE e Objeto da Despesa TCE não informada no item da liquidação.",
             resolver},
            {parForaDaTabela, {},
             "Relacionamento de Categoria da Despesa do TCE e Objeto da Despesa TCE não existe na tabela padrão "
             "TipoCategoriaXObjetoDespesa do TCE.",
             resolver},
            {medidaForaDaTabela, {}, "Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE.",
             resolver},
        });
}

// ---- month scans

namespace {
using varredura::abre;
using varredura::entidadeMesAno;
using varredura::moeda;

// The court journal's credits less its debits of the entity in the month,
// in the journal's year (the working year), on the accounts and events
// given, neither opening nor closing entries.
Decimal somaDiario(TClientDataSet &q, const QString &contas, const QString &eventos, const QVariantMap &params)
{
    // contas is put inside parentheses so that an OR of account prefixes stays within the AND
    // chain, and eventos must be a list of quoted codes. The year comes from CADCLI's MEXER, not
    // from :ANO.
    abre(q,
         QStringLiteral("SELECT CAST(COALESCE(SUM(J.CREDI), 0) AS NUMERIC(14,2)) - "
                        "CAST(COALESCE(SUM(J.DEBIT), 0) AS NUMERIC(14,2)) AS VALOR FROM CONDIA_TCE J "
                        "INNER JOIN TABEMPRESA E ON E.EMPRESA = J.UG "
                        "WHERE E.CODAUDESP = :PESSOA AND EXTRACT(MONTH FROM J.DATAE) = :MES "
                        "AND EXTRACT(YEAR FROM J.DATAE) = (SELECT FIRST 1 C.MEXER FROM CADCLI C) "
                        "AND J.BALCO IS NOT NULL AND (") +
             contas + QStringLiteral(") AND J.EVENTO IN (") + eventos +
             QStringLiteral(") AND J.IE NOT IN (0, 1, 31, 32, 33, 34)"),
         params);
    // COALESCE makes a month without entries give 0.00 rather than null.
    return q.FieldByName(QStringLiteral("VALOR"))->AsCurrency();
}

// What joins a settlement L of the month to its commitment A, budget line
// B and entity: the entity's, in month :MES of year :ANO, on a budgetary
// line or one of the payables carried over.
const QString kDoMes = QStringLiteral(
    " INNER JOIN DESPES A ON A.PKEMP = L.PKEMP INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
    "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
    "WHERE C.CODAUDESP = :PESSOA AND EXTRACT(MONTH FROM L.DATAE) = :MES AND EXTRACT(YEAR FROM L.DATAE) = :ANO "
    "AND (B.EXTRA = 'N' OR (B.EXTRA = 'S' AND B.BALCO LIKE '3211%')) ");

// The document totals of each settlement of the month whose amounts have
// the sign given ("> 0" settlements, "< 0" reversals): its invoices, its
// other documents, or the settlement itself when it has neither.
QString totaisDosDocumentos(const QString &sinal)
{
    // Columns 1 to 6 are TABELA, NEMPG, TPEM, PKEMP, NUMSUB and LIQSEQ_ORDCRONOL. The GROUP BY
    // therefore sums one total per source and settlement, and the ORDER BY sorts by PKEMP, NUMSUB
    // and source.
    const QString colunas = QStringLiteral(", A.NEMPG, A.TPEM, L.PKEMP, L.NUMSUB, L.LIQSEQ_ORDCRONOL");
    const QString grupo = QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6 ");
    // There are three parts: invoices summed per settlement; other fiscal documents summed per
    // settlement, with TIPODOC 1 left out; and, for a settlement with neither, its own VADEM,
    // which is compared with itself. A settlement with both invoices and other documents yields
    // two rows, each compared alone with the full settlement amount.
    return QStringLiteral("SELECT CAST('NOTAS DA LIQUIDAÇÃO' AS VARCHAR(40)) AS TABELA") + colunas +
           QStringLiteral(", CAST(SUM(N.VALOR) AS NUMERIC(18,2)) AS VALORNOTA FROM NOTA N "
                          "INNER JOIN VIEWLIQ L ON L.PKEMP = N.PKEMP AND L.NUMSUB = N.NUMSUB") +
           kDoMes + QStringLiteral("AND N.VALOR ") + sinal + QLatin1Char(' ') + grupo +
           QStringLiteral("UNION ALL SELECT CAST('DOCUMENTOS FISCAIS DA LIQUIDAÇÃO' AS VARCHAR(40))") + colunas +
           QStringLiteral(", CAST(SUM(F.VALORDOC) AS NUMERIC(18,2)) FROM VIEWLIQ_DOCFISCAL F "
                          "INNER JOIN VIEWLIQ L ON L.PKEMP = F.PKEMP AND L.NUMSUB = F.NUMSUB") +
           kDoMes + QStringLiteral("AND F.VALORDOC ") + sinal + QStringLiteral(" AND F.TIPODOC <> 1 ") + grupo +
           QStringLiteral("UNION ALL SELECT CAST('LIQUIDAÇÕES' AS VARCHAR(40))") + colunas +
           QStringLiteral(", CAST(L.VADEM AS NUMERIC(18,2)) FROM VIEWLIQ L") + kDoMes + QStringLiteral("AND L.VADEM ") +
           sinal +
           QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM NOTA N WHERE N.PKEMP = L.PKEMP AND N.NUMSUB = L.NUMSUB) "
                          "AND NOT EXISTS (SELECT 1 FROM VIEWLIQ_DOCFISCAL F WHERE F.PKEMP = L.PKEMP "
                          "AND F.NUMSUB = L.NUMSUB AND F.TIPODOC <> 1) "
                          "ORDER BY 4, 5, 1");
}

// Rules 5181 and 5182: each document total against its settlement's
// amount, logged under `arquivo` as `descricao` (the documents' value), CR,
// `diferente` (the settlement's value) and ".". The settlements stay open in
// CdsAux3 (index cleared), the totals are read in CdsAux4. A document whose
// settlement is not among the month's (an invoice of a reversal, say) is
// compared with nothing settled, never with another settlement.
bool documentosContraLiquidacao(const QString &sinal, const QVariantMap &params, const QString &arquivo,
                                const QString &descricao, const QString &diferente)
{
    TClientDataSet &liquidacoes = DM->CdsAux3;
    TClientDataSet &totais = DM->CdsAux4;
    // Runs on every exit, exceptions included, so later users of the shared datasets find both
    // indexes cleared.
    const auto limpa = qScopeGuard([&] {
        liquidacoes.setIndexFieldNames(QString());
        totais.setIndexFieldNames(QString());
        totais.Close();
    });
    abre(liquidacoes,
         QStringLiteral("SELECT A.NEMPG, L.PKEMP, L.NUMSUB, A.TPEM, CAST(L.VADEM AS NUMERIC(18,2)) AS VALIQ "
                        "FROM VIEWLIQ L") +
             kDoMes + QStringLiteral("AND L.VADEM ") + sinal,
         params);
    // FindKey below searches on this PKEMP;NUMSUB index.
    liquidacoes.setIndexFieldNames(QStringLiteral("PKEMP;NUMSUB"));
    abre(totais, totaisDosDocumentos(sinal), params);
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
    // The progress bar counts one step per document total.
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, totais.RecordCount());
    TField *pkemp = totais.FieldByName(QStringLiteral("PKEMP"));
    TField *numsub = totais.FieldByName(QStringLiteral("NUMSUB"));
    TField *valorNota = totais.FieldByName(QStringLiteral("VALORNOTA"));
    bool achou = false;
    for (; !totais.Eof(); totais.Next()) {
        const bool existe = liquidacoes.FindKey({pkemp->Value(), numsub->Value()});
        // Example: invoices summing 150.00 against a settlement of 100.00 differ and are logged. A
        // total without a settlement of the month is compared with 0.00, so it is logged unless it
        // is zero.
        const Decimal valiq = existe ? liquidacoes.FieldByName(QStringLiteral("VALIQ"))->AsCurrency() : Decimal(0, 2);
        const Decimal nota = valorNota->AsCurrency();
        if (valiq != nota) {
            // The settlement's commitment; without it, the document's own.
            TClientDataSet &ref = existe ? liquidacoes : totais;
            TMSG::Log(arquivo,
                      descricao + moeda(nota) + CR + diferente + moeda(valiq) + QLatin1Char('.'),
                      QStringLiteral(" Verifique os documentos fiscais da liquidação do módulo Contas.") + CR +
                          QStringLiteral("MÓDULO CONTAS - LIQUIDAÇÕES ") + CR + QStringLiteral(" (EMPENHO Nº: ") +
                          texto(ref, "NEMPG") + QStringLiteral(" TIPO: '") + texto(ref, "TPEM") +
                          QStringLiteral("' ") + QStringLiteral(" LIQUIDAÇÃO Nº: ") + texto(ref, "NUMSUB") +
                          QLatin1Char(')'),
                      totais.RecNo());
            achou = true;
        }
        TMSG::_Aguarde(QStringLiteral("INC"), {}, {}, 0);
    }
    return achou;
}
}  // namespace

// Rule 5174 sets the month's budgetary commitments, reversals netted, against credits less debits
// of account 6221301 on events 2.R.001 and 2.R.002. The shared CdsAux4 is used for both sums and
// is closed on every exit.
bool Empenho_MSG(const QString &PESSOA, const QString &M, const QString &A)
{
    const varredura::Janela fim(QStringLiteral("Empenho"));
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, 1);
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
    TClientDataSet &q = DM->CdsAux4;
    const auto fecha = qScopeGuard([&q] { q.Close(); });
    const QVariantMap params = entidadeMesAno(PESSOA, M, A);
    // Reversals included: their amounts are negative.
    abre(q,
         QStringLiteral("SELECT CAST(COALESCE(SUM(A.VADEM), 0) AS NUMERIC(18,2)) AS VADEM FROM DESPES A "
                        "INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
                        "INNER JOIN DESFOR D ON D.CODIF = A.CODIF "
                        "WHERE C.CODAUDESP = :PESSOA AND B.EXTRA = 'N' AND EXTRACT(MONTH FROM A.DATAE) = :MES "
                        "AND EXTRACT(YEAR FROM A.DATAE) = :ANO"),
         params);
    const Decimal vadem = q.FieldByName(QStringLiteral("VADEM"))->AsCurrency();
    // Closed before the same dataset is reopened with the journal query.
    q.Close();
    const Decimal valor = somaDiario(q, QStringLiteral("SUBSTRING(J.BALCO FROM 1 FOR 7) = '6221301'"),
                                     QStringLiteral("'2.R.001', '2.R.002'"), params);
    // Equal sums pass silently; any difference, even one cent, gives one log line.
    if (valor == vadem)
        return false;
    // The line number is the record number of the journal result, since no layout row is involved.
    TMSG::Log(QStringLiteral("Empenho"),
              QStringLiteral("REGRA 5174: A soma do valor dos Empenhos com o valor ") + moeda(vadem) +
                  QStringLiteral(" é diferente ") + CR +
                  QStringLiteral(" do total de (Créditos - Débitos) da conta 6.2.2.1.3.01 (CRÉDITO EMPENHADO A LIQUIDAR) ") +
                  CR + QStringLiteral(" com o valor ") + moeda(valor) + QStringLiteral(" contabilizado no módulo Diário."),
              QStringLiteral(" 1 - Verifique os valores informados de Débito e Crédito para a conta iniciada com "
                             "6.2.2.1.3.01 ") +
                  CR + QStringLiteral(" do módulo Diário Razão.") + CR +
                  QStringLiteral(" 2 - Verifique os valores Empenhados do Módulo Contas. "),
              q.RecNo());
    return true;
}

// Rules 5107 and 5108 split the payables carried over that were entered in the month into not
// processed (RPROC 'N') and processed ('S'). Each kind is set against the opening entries' debits
// less credits on accounts 531 and 532.
bool MovimentoContabilMensal_INCONS(const QString &PESSOA, const QString &M, const QString &A)
{
    const varredura::Janela fim(QStringLiteral("Movimento Contábil Mensal."));
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
    TClientDataSet &inscritos = DM->CdsAux4;
    TClientDataSet &diario = DM->CdsAux3;
    // Closes both shared datasets and clears their indexes on every exit.
    const auto fecha = qScopeGuard([&] {
        diario.Close();
        inscritos.Close();
        diario.setIndexFieldNames(QString());
        inscritos.setIndexFieldNames(QString());
    });
    const QVariantMap params = entidadeMesAno(PESSOA, M, A);
    // The payables carried over entered in the month, processed and not;
    // no row when the entity entered none.
    abre(inscritos,
         QStringLiteral("SELECT CAST(COALESCE(SUM(CASE WHEN B.RPROC = 'S' THEN A.VADEM END), 0) AS NUMERIC(18,2)) "
                        "AS VALOR_PROC, "
                        "CAST(COALESCE(SUM(CASE WHEN B.RPROC = 'N' THEN A.VADEM END), 0) AS NUMERIC(18,2)) "
                        "AS VALOR_NPROC FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                        "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
                        "WHERE C.CODAUDESP = :PESSOA AND B.EXTRA = 'S' AND B.BALCO LIKE '3211%' AND A.VADEM > 0 "
                        "AND EXTRACT(MONTH FROM A.DT_INSERIR) = :MES AND EXTRACT(YEAR FROM A.DT_INSERIR) = :ANO "
                        "HAVING COUNT(*) > 0"),
         params);
    // With no row, both sums are 0.00 and the texts shown are empty.
    const bool inscreveu = !inscritos.Eof();
    const Decimal proc = inscreveu ? inscritos.FieldByName(QStringLiteral("VALOR_PROC"))->AsCurrency() : Decimal(0, 2);
    const Decimal nproc =
        inscreveu ? inscritos.FieldByName(QStringLiteral("VALOR_NPROC"))->AsCurrency() : Decimal(0, 2);
    // The sums are also kept as their field text, which is what the messages show, while the
    // comparison uses the Decimal values.
    const QString procTexto = inscreveu ? inscritos.FieldByName(QStringLiteral("VALOR_PROC"))->AsString() : QString();
    const QString nprocTexto = inscreveu ? inscritos.FieldByName(QStringLiteral("VALOR_NPROC"))->AsString() : QString();

    // Accounts starting with 531 count as not processed and the rest (532) as processed. The query
    // gives at most one row per kind and reads only IE 0 and 1.
    abre(diario,
         QStringLiteral("SELECT TRIM(CASE WHEN J.BALCO STARTING WITH '531' THEN 'NPROC' ELSE 'PROC' END) AS TIPO, "
                        "CAST(COALESCE(SUM(J.DEBIT), 0) AS NUMERIC(14,2)) - "
                        "CAST(COALESCE(SUM(J.CREDI), 0) AS NUMERIC(14,2)) AS TOTAL_DIARIO FROM CONDIA_TCE J "
                        "INNER JOIN TABEMPRESA E ON E.EMPRESA = J.UG "
                        "WHERE E.CODAUDESP = :PESSOA AND EXTRACT(MONTH FROM J.DATAE) = :MES "
                        "AND EXTRACT(YEAR FROM J.DATAE) = (SELECT FIRST 1 C.MEXER FROM CADCLI C) AND J.IE IN (0, 1) "
                        "AND (J.BALCO STARTING WITH '531' OR J.BALCO STARTING WITH '532') GROUP BY 1 ORDER BY 1"),
         params);
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, diario.RecordCount());

    const QString rodape = QStringLiteral(" contabilizados ") + CR +
                           QStringLiteral(" no módulo Diário para o Saldo de Balanço.");
    // Logs one rule line: account 5.3.1 with rule 5107 for not processed, or 5.3.2 with rule 5108
    // for processed.
    auto registra = [&](bool naoProcessado, const QString &empenhos, const QString &noDiario, int linha) {
        const QString conta = naoProcessado ? QStringLiteral("5.3.1") : QStringLiteral("5.3.2");
        TMSG::Log(QStringLiteral("MovimentoContabilMensal"),
                  (naoProcessado ? QStringLiteral("REGRA 5107: A soma dos empenhos de Restos a Pagar Não Processados ")
                                 : QStringLiteral("REGRA 5108: A soma dos empenhos de Restos a Pagar Processados ")) +
                      CR + QStringLiteral(" com o valor ") + empenhos + QStringLiteral(" é diferente ") + CR +
                      QStringLiteral(" do total de (Débitos - Créditos) das contas ") + conta +
                      (naoProcessado ? QStringLiteral(" (Inscrição de RAP Não Processado) com o valor ")
                                     : QStringLiteral(" (Inscrição de RAP Processado) com o valor ")) +
                      noDiario + rodape,
                  QStringLiteral(" 1 - Verifique os valores informados de Débito e Crédito para as contas iniciadas "
                                 "com ") +
                      conta + QLatin1Char(' ') + CR + QStringLiteral("do módulo Diário Razão.") + CR +
                      QStringLiteral(" 2 - Verifique os movimentos de empenhos de Restos a Pagar. "),
                  linha);
    };
    bool achou = false;
    bool viuNproc = false, viuProc = false;
    for (; !diario.Eof(); diario.Next()) {
        const QString tipo = texto(diario, "TIPO");
        const Decimal total = diario.FieldByName(QStringLiteral("TOTAL_DIARIO"))->AsCurrency();
        const bool naoProcessado = tipo == QLatin1String("NPROC");
        (naoProcessado ? viuNproc : viuProc) = true;
        // Example: 1,000.00 not processed entered against 800.00 of debits less credits on 531
        // logs rule 5107.
        if (total != (naoProcessado ? nproc : proc)) {
            registra(naoProcessado, naoProcessado ? nprocTexto : procTexto, fmtbr::DecimalToStr(total), diario.RecNo());
            achou = true;
        }
        TMSG::_Aguarde(QStringLiteral("INC"), {}, {}, 0);
    }
    // A kind entered with no journal row at all was never booked: against
    // a journal total of nothing.
    const Decimal zero(0, 2);
    if (!viuNproc && nproc != zero) {
        registra(true, nprocTexto, fmtbr::DecimalToStr(zero), 0);
        achou = true;
    }
    if (!viuProc && proc != zero) {
        registra(false, procTexto, fmtbr::DecimalToStr(zero), 0);
        achou = true;
    }
    return achou;
}

// Three checks of the month's settlements not processed. All of them are compared with the journal
// (rule 5179), the carried-over ones with account 6313 (rule 5180), and each settlement with its
// documents (rule 5181). All three log under 'Empenho', and any one of them makes the answer true.
bool Liquidacao_MSG(const QString &PESSOA, const QString &M, const QString &A)
{
    const varredura::Janela fim(QStringLiteral("Liquidação"));
    TMSG::_Aguarde(QStringLiteral("TOTAL"), {}, {}, 1);
    TMSG::_Aguarde(QStringLiteral("ZERAR"), {}, {}, 0);
    const QVariantMap params = entidadeMesAno(PESSOA, M, A);
    TClientDataSet &q = DM->CdsAux4;
    // A null RPROC counts as not processed.
    const QString naoProcessados = QStringLiteral("AND (B.RPROC IS NULL OR B.RPROC = 'N') ");
    // Each call reopens the shared CdsAux4 with the month's join plus the extra condition and
    // reads the single sum.
    auto somaLiquidacoes = [&](const QString &condicao) {
        abre(q,
             QStringLiteral("SELECT CAST(COALESCE(SUM(L.VADEM), 0) AS NUMERIC(18,2)) AS VALIQ FROM VIEWLIQ L") + kDoMes +
                 naoProcessados + condicao,
             params);
        return q.FieldByName(QStringLiteral("VALIQ"))->AsCurrency();
    };
    bool achou = false;

    const Decimal valiq = somaLiquidacoes(QString());
    // The journal side of rule 5179 takes accounts 6221303 or 6313 on the five settlement events
    // listed.
    const Decimal diario5179 = somaDiario(
        q, QStringLiteral("SUBSTRING(J.BALCO FROM 1 FOR 7) = '6221303' OR SUBSTRING(J.BALCO FROM 1 FOR 4) = '6313'"),
        QStringLiteral("'3.R.004', '3.R.009', '3.R.018', '3.R.023', '3.R.054'"), params);
    if (valiq != diario5179) {
        TMSG::Log(QStringLiteral("Empenho"),
                  QStringLiteral("REGRA 5179: A soma das Liquidações com o valor ") + moeda(valiq) +
                      QStringLiteral(" é diferente ") + CR +
                      QStringLiteral(" do total de (Créditos - Débitos) da conta 6.2.2.1.3.03 (CRÉDITO EMPENHADO "
                                     "LIQUIDADO A PAGAR) ") +
                      CR + QStringLiteral(" e conta 6.3.1.3 (RP NÃO PROCESSADOS LIQUIDADOS A PAGAR) com o valor ") +
                      moeda(diario5179) + QStringLiteral(" contabilizado no módulo Diário."),
                  QStringLiteral(" 1 - Verifique os valores informados de Débito e Crédito para as contas iniciadas "
                                 "com 6.2.2.1.3.03 ou 6.3.1.3 ") +
                      CR + QStringLiteral(" do módulo Diário Razão.") + CR +
                      QStringLiteral(" 2 - Verifique a movimentação de Liquidação para o mês de referência dentro do "
                                     "Módulo Contas. "),
                  q.RecNo());
        achou = true;
    }

    // Rule 5180 takes only settlements on a carried-over line (EXTRA 'S', balance account
    // 3211...).
    const Decimal valiqRap = somaLiquidacoes(QStringLiteral("AND B.EXTRA = 'S' AND B.BALCO LIKE '3211%' "));
    const Decimal diario5180 = somaDiario(q, QStringLiteral("SUBSTRING(J.BALCO FROM 1 FOR 4) = '6313'"),
                                          QStringLiteral("'3.R.054'"), params);
    if (valiqRap != diario5180) {
        TMSG::Log(QStringLiteral("Empenho"),
                  QStringLiteral("REGRA 5180: A soma da Liquidações de Restos a Pagar com o valor ") + moeda(valiqRap) +
                      QStringLiteral(" é diferente ") + CR +
                      QStringLiteral(" do total de (Créditos - Débitos) da conta 6.3.1.3 (RP NÃO PROCESSADOS "
                                     "LIQUIDADOS A PAGAR) ") +
                      CR + QStringLiteral(" com o valor ") + moeda(diario5180) +
                      QStringLiteral(" contabilizado no módulo Diário."),
                  QStringLiteral(" 1 - Verifique os valores informados de Débito e Crédito para a conta iniciada com "
                                 "6.3.1.3 ") +
                      CR + QStringLiteral(" do módulo Diário Razão.") + CR +
                      QStringLiteral(" 2 - Verifique a movimentação de Liquidação de RAP para o mês de referência "
                                     "dentro do Módulo Contas. "),
                  q.RecNo());
        achou = true;
    }
    // Closed here because the document comparison reopens this same CdsAux4 for its totals.
    q.Close();

    // Positive amounts only: settlements, not reversals.
    if (documentosContraLiquidacao(QStringLiteral("> 0"), params, QStringLiteral("Empenho"),
                                   QStringLiteral("REGRA 5181: A soma dos documentos fiscais da Liquidação com o valor "),
                                   QStringLiteral(" é diferente da liquidação com o valor ")))
        achou = true;
    return achou;
}

// Rule 5182 checks reversals (negative amounts) and logs under 'Liquidacao'; the comparison runs
// as for rule 5181 with the sign reversed.
bool EstornoLiquidacao_MSG(const QString &PESSOA, const QString &M, const QString &A)
{
    const varredura::Janela fim(QStringLiteral("Estorno de Liquidação"));
    return documentosContraLiquidacao(
        QStringLiteral("< 0"), entidadeMesAno(PESSOA, M, A), QStringLiteral("Liquidacao"),
        QStringLiteral("REGRA 5182: A soma dos documentos fiscais do Estorno da Liquidação com o valor "),
        QStringLiteral(" é diferente do Estorno da liquidação com o valor "));
}
