/*
 * Describes the layouts of a remittance with small factories for fields and layouts and with
 * helpers that build SQL fragments and their parameters, then turns each description into a file.
 * GeraLayout sends every form other than Descrito to the empty-file, no-file or hand-written path.
 * For Descrito it opens the layout's query, formats each row field by field into a line separated
 * by "|", writes it and passes the row's sent-once key to the run's collector. The helpers read
 * state that IniciaExecucao sets (MES1, LICITACAO_SEL, REENVIO, IDPESSOA), so they need a started
 * run.
 */
#include "export/Layout.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "export/DmGeraArquivos.h"
#include "platform/text/Errors.h"

#include <QScopeGuard>
#include <algorithm>

namespace {
CampoLayout deColuna(const QString &coluna, TipoCampo tipo, int tamanho)
{
    // A column field carries no calculation and a calculated one no column; GeraLayout tells them
    // apart by whether calculo is set.
    return CampoLayout{coluna, {}, tipo, tamanho, {}};
}

CampoLayout calculado(ValorCampo calculo, TipoCampo tipo, int tamanho)
{
    return CampoLayout{QString(), std::move(calculo), tipo, tamanho, {}};
}

LayoutDescrito sem(const QString &nome, const QString &titulo, LayoutDescrito::Forma forma)
{
    // The base of every layout that has no query; only the fields it is given are set here.
    LayoutDescrito l;
    l.nome = nome;
    l.titulo = titulo;
    l.forma = forma;
    return l;
}
}  // namespace

CampoLayout texto(const QString &coluna, int tamanho) { return deColuna(coluna, TipoCampo::Texto, tamanho); }
CampoLayout texto(ValorCampo calculo, int tamanho) { return calculado(std::move(calculo), TipoCampo::Texto, tamanho); }
CampoLayout num(const QString &coluna, int tamanho) { return deColuna(coluna, TipoCampo::Numero, tamanho); }
CampoLayout num(ValorCampo calculo, int tamanho) { return calculado(std::move(calculo), TipoCampo::Numero, tamanho); }
CampoLayout numDireita(const QString &coluna, int tamanho) { return deColuna(coluna, TipoCampo::NumeroDireita, tamanho); }
CampoLayout valor(const QString &coluna, int tamanho) { return deColuna(coluna, TipoCampo::Valor, tamanho); }
CampoLayout valor(ValorCampo calculo, int tamanho) { return calculado(std::move(calculo), TipoCampo::Valor, tamanho); }
CampoLayout quantidade(const QString &coluna, int tamanho) { return deColuna(coluna, TipoCampo::Quantidade, tamanho); }
CampoLayout quantidade(ValorCampo calculo, int tamanho)
{
    return calculado(std::move(calculo), TipoCampo::Quantidade, tamanho);
}
CampoLayout quantidade1(const QString &coluna, int tamanho) { return deColuna(coluna, TipoCampo::Quantidade1, tamanho); }
// Date and read-as-is fields take width 0.
CampoLayout data(const QString &coluna) { return deColuna(coluna, TipoCampo::Data, 0); }
CampoLayout data(ValorCampo calculo) { return calculado(std::move(calculo), TipoCampo::Data, 0); }
CampoLayout dataBarra(const QString &coluna) { return deColuna(coluna, TipoCampo::DataBarra, 0); }
CampoLayout dataSemBarra(const QString &coluna) { return deColuna(coluna, TipoCampo::DataSemBarra, 0); }
CampoLayout documento(const QString &coluna, int tamanho) { return deColuna(coluna, TipoCampo::Documento, tamanho); }
CampoLayout tipo7(const QString &coluna, int tamanho) { return deColuna(coluna, TipoCampo::Tipo7, tamanho); }
CampoLayout lido(const QString &coluna) { return deColuna(coluna, TipoCampo::Lido, 0); }
CampoLayout lido(ValorCampo calculo) { return calculado(std::move(calculo), TipoCampo::Lido, 0); }

CampoLayout fixo(const QString &texto)
{
    // A constant text of type Lido, so GeraLayout writes it exactly as given, with no formatting.
    return lido([texto](TDmGerar &, TClientDataSet &) { return texto; });
}

CampoLayout quando(CondicaoCampo condicao, CampoLayout campo)
{
    // When the condition fails for a row, GeraLayout writes an empty field (just the "|") in its
    // place.
    campo.condicao = std::move(condicao);
    return campo;
}

ValorCampo codigoLei(const QString &indice, std::function<QVariantList(TDmGerar &, TClientDataSet &)> chaves,
                     const QString &coluna)
{
    // The keys are computed from each row, and CdsLeiAto is searched under the given index.
    return [indice, chaves = std::move(chaves), coluna](TDmGerar &g, TClientDataSet &q) {
        return g.CodigoLei(indice, chaves(g, q), coluna);
    };
}

ValorCampo idPessoa()
{
    return [](TDmGerar &g, TClientDataSet &) { return g.IDPESSOA; };
}

ValorCampo anoExercicio()
{
    return [](TDmGerar &, TClientDataSet &) { return DM_TCE->MEXER; };
}

CamposLayout operator+(CamposLayout a, const CamposLayout &b)
{
    // Joins two field lists, a's fields first.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

CamposLayout partesNum(const QString &coluna, std::initializer_list<std::pair<int, int>> pecas)
{
    CamposLayout campos;
    for (const auto &[inicio, tamanho] : pecas) {
        campos.push_back(num(coluna, tamanho));
        // A piece reads the column's text from a 1-based start: {6, 2} takes the 6th and 7th
        // characters.
        campos.back().parte = inicio;
    }
    return campos;
}

CamposLayout contaTCE(const QString &coluna)
{
    // Twelve fields covering characters 1 to 19: five single characters, then seven pairs.
    // "1234567890123456789" gives 1|2|3|4|5|67|89|01|23|45|67|89.
    return partesNum(coluna, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {14, 2},
                              {16, 2}, {18, 2}});
}

CamposLayout contaTCETexto(const QString &coluna)
{
    CamposLayout campos = contaTCE(coluna);
    // The same pieces, written with the Texto code instead of Numero.
    for (CampoLayout &c : campos)
        c.tipo = TipoCampo::Texto;
    return campos;
}

QString noMes(const TDmGerar &g, const QString &coluna)
{
    // With MES1 "'03'" and column A.DATA this gives " EXTRACT(MONTH FROM A.DATA) = '03' AND
    // EXTRACT(YEAR FROM A.DATA) = :ANO ", so :ANO must be bound, as parametrosAno does.
    return QStringLiteral(" EXTRACT(MONTH FROM ") + coluna + QStringLiteral(") = ") + g.MES1 +
           QStringLiteral(" AND EXTRACT(YEAR FROM ") + coluna + QStringLiteral(") = :ANO ");
}

QVariantMap parametrosAno(TDmGerar &)
{
    return {{QStringLiteral("ANO"), DM_TCE->MEXER}};
}

QVariantMap parametrosEntidadeEAno(TDmGerar &g)
{
    return {{QStringLiteral("ANO"), DM_TCE->MEXER}, {QStringLiteral("IDPESSOA"), g.IDPESSOA}};
}

QString valorDe(TClientDataSet &q, const char *coluna)
{
    return q.FieldByName(QLatin1StringView(coluna))->AsString();
}

QString semPontuacao(const QString &coluna)
{
    // Strips the '.', '-' and '/' characters in SQL, so "12.345-6/7" compares as "1234567".
    return QStringLiteral("REPLACE(REPLACE(REPLACE(") + coluna + QStringLiteral(", '.', ''), '-', ''), '/', '')");
}

QString noPeriodo(const QString &coluna)
{
    // Both ends are inclusive; :DTINI and :DTFIM come from parametrosPeriodo.
    return QLatin1Char(' ') + coluna + QStringLiteral(" >= :DTINI AND ") + coluna + QStringLiteral(" <= :DTFIM ");
}

QVariantMap parametrosPeriodo(TDmGerar &g)
{
    return {{QStringLiteral("DTINI"), g.DataInicial}, {QStringLiteral("DTFIM"), g.DataFinal}};
}

QString noPacote(const TDmGerar &g, Pacote pacote, const QString &coluna)
{
    // A monthly package filters by the run's month; any other package filters by the run's period
    // and also by the exercise year.
    if (pacote == Pacote::Mensal)
        return noMes(g, coluna);
    return noPeriodo(coluna) + QStringLiteral("AND EXTRACT(YEAR FROM ") + coluna + QStringLiteral(") = :ANO ");
}

std::function<QVariantMap(TDmGerar &)> parametrosDoPacote(Pacote pacote)
{
    // Pairs with noPacote. Every package binds ANO and IDPESSOA, and the non-monthly ones add
    // DTINI and DTFIM. IDPESSOA is not used by those fragments, so the layout's own SQL must name
    // it.
    if (pacote == Pacote::Mensal)
        return parametrosEntidadeEAno;
    return [](TDmGerar &g) {
        QVariantMap p = parametrosEntidadeEAno(g);
        p.insert(parametrosPeriodo(g));
        return p;
    };
}

QString codigoRet(TipoCampo tipo)
{
    // The codes are passed to RetCampo and Ret. Lido gets an empty code, and GeraLayout never
    // sends a Lido field to a formatter.
    switch (tipo) {
    case TipoCampo::Texto: return QStringLiteral("S");
    case TipoCampo::Numero: return QStringLiteral("N");
    case TipoCampo::NumeroDireita: return QStringLiteral("NDIR");
    case TipoCampo::Valor: return QStringLiteral("V");
    case TipoCampo::Quantidade: return QStringLiteral("Q");
    case TipoCampo::Quantidade1: return QStringLiteral("Q_1");
    case TipoCampo::Data: return QStringLiteral("DTRACO");
    case TipoCampo::DataBarra: return QStringLiteral("D");
    case TipoCampo::DataSemBarra: return QStringLiteral("DSBarra");
    case TipoCampo::Documento: return QStringLiteral("CPFSemPontos");
    case TipoCampo::Tipo7: return QStringLiteral("7");
    case TipoCampo::Lido: break;
    }
    return QString();
}

LayoutDescrito vazio(const QString &nome, const QString &titulo) { return sem(nome, titulo, LayoutDescrito::Forma::Vazio); }
LayoutDescrito vazioSemAviso(const QString &nome) { return sem(nome, QString(), LayoutDescrito::Forma::VazioSemAviso); }
LayoutDescrito semArquivo(const QString &nome) { return sem(nome, QString(), LayoutDescrito::Forma::SemArquivo); }
LayoutDescrito aFazer(const QString &nome) { return sem(nome, QString(), LayoutDescrito::Forma::AFazer); }

LayoutDescrito aMao(const QString &nome, const QString &titulo,
                    std::function<void(TDmGerar &, const LayoutDescrito &)> escritor)
{
    // The writer receives the run and its own description; GeraLayout calls it in place of the
    // described path.
    LayoutDescrito l = sem(nome, titulo, LayoutDescrito::Forma::AMao);
    l.escritor = std::move(escritor);
    return l;
}

QString TDmGerar::CodigoLei(const QString &indice, const QVariantList &chaves, const QString &coluna)
{
    TClientDataSet &leis = DM_TCE->CdsLeiAto;
    // The lookup dataset is opened only when needed, and its index is set only when it differs, so
    // consecutive lookups under the same index do not reset it for each row.
    if (!leis.Active())
        leis.Open();
    if (leis.IndexFieldNames() != indice)
        leis.setIndexFieldNames(indice);
    // A key that is not found gives an empty field.
    return leis.FindKey(chaves) ? leis.FieldByName(coluna)->AsString() : QString();
}

QString TDmGerar::ListaLicitacao() const
{
    // An empty list ("0") selects nothing; compared as the number 0 it would
    // make the database convert every tender number, and fail on the first
    // one that is not a number.
    return LICITACAO_SEL.trimmed() == QLatin1String("0") ? QStringLiteral("NULL") : LICITACAO_SEL;
}

QString TDmGerar::CondicaoLicitacao() const
{
    // In a resend only the listed tenders are taken. Otherwise, with MES1 "'03'", a tender dated
    // in March of the exercise year or a listed tender passes.
    const QString lista = ListaLicitacao();
    if (REENVIO)
        return QStringLiteral(" AND (A.NUMLIC IN (") + lista + QStringLiteral(")) ");
    // A listed tender widens the month alone: the layout's other conditions
    // (its entity first) hold for it as for the month's tenders.
    return QStringLiteral(" AND ((EXTRACT(MONTH FROM A.DATAE) = ") + MES1 +
           QStringLiteral(" AND EXTRACT(YEAR FROM A.DATAE) = ") + db::QuotedStr(DM_TCE->MEXER) +
           QStringLiteral(") OR (A.NUMLIC IN (") + lista + QStringLiteral("))) ");
}

QString TDmGerar::MontaListaLicitacao(const QStringList &numeros)
{
    // Starts as "0" and is replaced by the first number. ["12", "15"] gives " '12' , '15' ", and
    // an empty list stays "0", which ListaLicitacao turns into NULL.
    QString lista = QStringLiteral("0");
    for (const QString &n : numeros) {
        if (lista.trimmed() == QLatin1String("0"))
            lista = QLatin1Char(' ') + db::QuotedStr(n) + QLatin1Char(' ');
        else
            lista += QStringLiteral(", ") + db::QuotedStr(n) + QLatin1Char(' ');
    }
    return lista;
}

bool TDmGerar::IniciaLayout(const QString &nome, const QString &modulo, const QString &titulo, bool somenteAbertura,
                            const QString &aviso)
{
    // SEQ is reset even when the layout is skipped below.
    SEQ = 1;
    // An opening-only layout is skipped outside an opening remittance, and no file is created for
    // it.
    if (somenteAbertura && !_CkAbertura)
        return false;
    if (!Cria_Arquivo(nome, modulo))
        return false;
    Aguarde(QStringLiteral("CRIAR"), aviso.isEmpty() ? modulo : aviso, titulo, 0);
    return true;
}

namespace {
void abre(TClientDataSet &q, const QString &sql, const QVariantMap &params, bool cursor,
          std::function<bool(TClientDataSet &)> aoBuscar = {})
{
    // Closes the shared dataset first, then binds each parameter by name before opening.
    q.Close();
    q.setCommandText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.Params.ParamByName(it.key()).setValue(it.value());
    // The shared dataset reads forward only for this query alone.
    q.Unidirectional = cursor;
    q.OnFetchProgress = std::move(aoBuscar);
    const auto volta = qScopeGuard([&q] {
        q.Unidirectional = false;
        q.OnFetchProgress = nullptr;
    });
    q.Open();
    // The dataset is positioned on its first row only when the open succeeded.
    if (q.Active())
        q.First();
}
}  // namespace

std::function<bool(TClientDataSet &)> TDmGerar::leituraInterrompivel()
{
    // Each fetch-progress call processes the window's pending messages, and returns false once
    // PararProgresso is set.
    return [this](TClientDataSet &) {
        DM_TCE->_ProcessarMensagens();
        return !PararProgresso;
    };
}

int TDmGerar::AbreConsulta(TClientDataSet &q, const QString &sql, const QVariantMap &params, const QString &nome,
                           int passagens, bool interrompivel)
{
    // The progress total is rows times passes: 200 rows read in 2 passes post 400. A query that
    // does not open returns 0.
    abre(q, sql, params, false, interrompivel ? leituraInterrompivel() : nullptr);
    if (!q.Active())
        return 0;
    const int total = q.RecordCount();
    Aguarde(QStringLiteral("TOTAL"), {}, {}, total * passagens);
    SQL_MEMO(q.CommandText(), nome);
    return total;
}

bool TDmGerar::AbreCursor(TClientDataSet &q, const QString &sql, const QVariantMap &params, const QString &nome)
{
    // A forward-only read posts no total and reports only whether a first row exists.
    abre(q, sql, params, true, leituraInterrompivel());
    if (!q.Active())
        return false;
    SQL_MEMO(q.CommandText(), nome);
    return !q.Eof();
}

void TDmGerar::TerminaLayout(bool erro, bool registros)
{
    // The progress window is closed and pending messages are processed before the file is closed.
    Aguarde(QStringLiteral("DESTRUIR"));
    DM_TCE->_ProcessarMensagens();
    Fechar_Arquivo(erro, registros);
}

namespace {
// Where a value the formatter refused sits, so that the user can find the
// record: the layout, the row's key (its sent-once key, else its first
// column) and the field.
QString localDoValor(const LayoutDescrito &l, TClientDataSet &q, const std::vector<TField *> &chave, size_t campo)
{
    // Uses the sent-once key fields when the layout has them; otherwise the first whole column
    // field (parte 0); and when neither exists, the record number.
    QStringList partes;
    if (!chave.empty()) {
        for (TField *f : chave)
            partes << f->FieldName() + QStringLiteral(" = ") + f->AsString();
    } else {
        for (const CampoLayout &c : l.campos)
            if (!c.coluna.isEmpty() && c.parte == 0) {
                partes << c.coluna + QStringLiteral(" = ") + q.FieldByName(c.coluna)->AsString();
                break;
            }
    }
    const CampoLayout &c = l.campos[campo];
    // A calculated field or a piece has no column name of its own and is named by its position:
    // the third field is "3º". Example result: "Layout X, registro CODIGO = 7, campo VALOR."
    const QString nomeCampo = c.coluna.isEmpty() || c.parte != 0 ? QStringLiteral("%1º").arg(campo + 1) : c.coluna;
    return QStringLiteral("Layout ") + l.nome + QStringLiteral(", registro ") +
           (partes.isEmpty() ? QString::number(q.RecNo()) : partes.join(QStringLiteral(", "))) +
           QStringLiteral(", campo ") + nomeCampo + QLatin1Char('.');
}
}  // namespace

void TDmGerar::GeraLayout(const LayoutDescrito &l)
{
    // Every form except Descrito is handled here and returns; AFazer does nothing at all.
    switch (l.forma) {
    case LayoutDescrito::Forma::Descrito: break;
    case LayoutDescrito::Forma::Vazio: GeraArquivoVazio(l.nome, l.modulo, l.titulo); return;
    case LayoutDescrito::Forma::VazioSemAviso: GeraArquivoVazio(l.nome, l.modulo, QString(), false); return;
    case LayoutDescrito::Forma::SemArquivo: SemArquivo(); return;
    case LayoutDescrito::Forma::AFazer: return;
    case LayoutDescrito::Forma::AMao: l.escritor(*this, l); return;
    }
    if (!l.consulta)
        throw EAppError(QStringLiteral("O layout ") + l.nome + QStringLiteral(" não tem consulta."));
    // A resend-excluded layout in a resend, or a layout whose escrito test returns false, goes to
    // SemArquivo and creates no file.
    if ((l.foraDoReenvio && REENVIO) || (l.escrito && !l.escrito(*this))) {
        SemArquivo();
        return;
    }
    // When no file was created, nothing below runs, aoTerminar included.
    if (!IniciaLayout(l.nome, l.modulo, l.titulo, l.somenteAbertura, l.aviso))
        return;
    // Set only after the file exists, so aoTerminar runs on every exit from here on, exceptions
    // included.
    const auto termina = qScopeGuard([&] {
        if (l.aoTerminar)
            l.aoTerminar(*this);
    });
    try {
        bool erro = false;
        // A file-level check runs before the query. When the layout has a portao, a failed check
        // ends the file with no rows.
        if (l.verificacaoArquivo) {
            erro = l.verificacaoArquivo(*this);
            if (Interrompido(erro, false))
                return;
            if (erro && l.portao) {
                TerminaLayout(true, false);
                return;
            }
        }

        // A layout without its own dataset shares CdsAux.
        TClientDataSet &q = l.dados ? l.dados() : DM->CdsAux;
        // The pass counter restarts for each layout.
        Passagem = 0;
        // Rows written in one pass are read once, as the cursor gives them,
        // in whichever dataset the query runs: no check looks a layout's rows
        // up afterwards (the checks read the registers fresh), so none is
        // kept whole. The records flag comes from the first row fetched.
        const bool corrente = l.passagens <= 1 && q.IndexFieldNames().trimmed().isEmpty() && !q.Filtered();
        const QString sql = l.consulta(*this);
        const QVariantMap params = l.parametros ? l.parametros(*this) : QVariantMap();
        // On the cursor path a first row means records; otherwise a positive count does.
        const bool registros = corrente ? AbreCursor(q, sql, params, l.nome)
                                        : AbreConsulta(q, sql, params, l.nome, l.passagens, true) > 0;
        // A cursor left open would hold its transaction until the next query.
        const auto solta = qScopeGuard([&q, corrente] {
            if (corrente)
                q.Close();
        });
        if (Interrompido(erro, false))  // a Cancel while the rows were read
            return;

        // Columns and type codes found once per file, not per row; a
        // column written in pieces (an account code) is read once per row.
        std::vector<TField *> colunas;
        // Example: contaTCE("CONTA") gives twelve fields on one TField. The first piece finds
        // nothing, takes k = 0 and adds the field to inteiras; the other eleven find it at 0. A
        // second piece column would get 1, and whole or calculated fields get -1.
        QStringList tipos;
        std::vector<int> pecas;  // per field: its column among `inteiras`, -1 when not a piece
        std::vector<TField *> inteiras;
        for (const CampoLayout &c : l.campos) {
            colunas.push_back(c.calculo ? nullptr : q.FieldByName(c.coluna));
            tipos << codigoRet(c.tipo);
            int k = -1;
            if (colunas.back() && c.parte != 0) {
                const auto f = std::find(inteiras.begin(), inteiras.end(), colunas.back());
                k = int(f - inteiras.begin());
                if (f == inteiras.end())
                    inteiras.push_back(colunas.back());
            }
            pecas.push_back(k);
        }
        // Cache of each piece column's text, read at most once per row; lidos marks which entries
        // are valid for the current row.
        std::vector<QString> textos(inteiras.size());
        std::vector<char> lidos(inteiras.size());
        std::vector<TField *> chave;
        // When the layout has a sent-once statement, its key fields are resolved once and the
        // statement is handed to PreparaEnviado; each written row then passes its key to
        // MarcaEnviado.
        if (!l.sqlEnviado.isEmpty()) {
            for (const QString &k : l.chaveEnviado)
                chave.push_back(q.FieldByName(k));
            PreparaEnviado(l.sqlEnviado);
        }

        // The line is made in one text kept from row to row.
        QString linha;
        // limpaCampoLayout gets the offset where the new value starts, then the separator is
        // appended.
        auto campo = [&linha](QStringView valor) {
            const qsizetype inicio = linha.size();
            linha += valor;
            limpaCampoLayout(linha, inicio);
            linha += QLatin1Char('|');
        };
        for (;;) {
            // With two passes and rows present, the first end of data rewinds the dataset and
            // moves to pass 1, and the second end closes the file. With no rows, the layout ends
            // at once.
            if (q.Eof() && Passagem + 1 < l.passagens && registros) {
                ++Passagem;
                q.First();
            }
            // aposLinhas runs before the file is closed, while it can still take lines.
            if (q.Eof()) {
                if (l.aposLinhas)
                    l.aposLinhas(*this);
                TerminaLayout(erro, registros);
                return;
            }
            // Checked for every row, so a cancel stops the layout between lines.
            if (Interrompido(erro, registros))
                return;
            if (l.checagem) {
                // A failed check flags the file as having errors, but the row is still written.
                if (l.checagem(*this, q))
                    erro = true;
                if (Interrompido(erro, registros))  // the check let the window take a cancel
                    return;
            }
            // Emptied without freeing its memory, so the text is reused for each row.
            linha.resize(0);
            // The piece cache is reset so that each row reads its columns afresh.
            std::fill(lidos.begin(), lidos.end(), 0);
            for (size_t i = 0; i < l.campos.size(); ++i) {
                const CampoLayout &c = l.campos[i];
                // A failed condition writes only the separator; limpaCampoLayout does not run for
                // it.
                if (c.condicao && !c.condicao(*this, q)) {
                    linha += QLatin1Char('|');
                    continue;
                }
                // A column's amount or date is formatted from its value as
                // read; a piece of a column from the column's text; a value
                // the formatter would give back as it is, as it is.
                if (colunas[i] && pecas[i] < 0) {
                    // A Lido column is written as its text, with no formatting.
                    if (c.tipo == TipoCampo::Lido) {
                        campo(colunas[i]->AsString());
                        continue;
                    }
                    try {
                        // A whole column is formatted by RetCampo from the field's value as read,
                        // not from its text.
                        campo(RetCampo(tipos[int(i)], *colunas[i], c.tamanho));
                    } catch (const EConvertError &e) {
                        // The formatter's message gains the layout, row and field; the outer catch
                        // lets the file go and passes the error on.
                        throw EConvertError(e.message() + QLatin1Char('\r') + localDoValor(l, q, chave, i));
                    }
                    continue;
                }
                QString calculado;
                QStringView v;
                if (const int k = pecas[i]; k >= 0) {
                    if (!lidos[k]) {
                        textos[k] = inteiras[k]->AsString();
                        lidos[k] = 1;
                    }
                    // Piece k's slice from the row's cached text: parte 6 with width 2 takes the
                    // 6th and 7th characters.
                    v = QStringView(textos[k]).mid(c.parte - 1, c.tamanho);
                } else {
                    // The calculation runs once for each row and field.
                    calculado = c.calculo(*this, q);
                    v = calculado;
                }
                // When RetInalterado says the formatter would return the value unchanged, it is
                // written directly; only the other values reach Ret, and a piece is copied to a
                // string just for it.
                if (c.tipo == TipoCampo::Lido || RetInalterado(tipos[int(i)], v, c.tamanho)) {
                    campo(v);
                    continue;
                }
                try {
                    campo(Ret(tipos[int(i)], pecas[i] >= 0 ? v.toString() : calculado, c.tamanho));
                } catch (const EConvertError &e) {
                    throw EConvertError(e.message() + QLatin1Char('\r') + localDoValor(l, q, chave, i));
                }
            }
            // For layouts whose lines end without a separator, the last "|" is dropped.
            if (l.semSeparadorFinal)
                linha.chop(1);
            // The key is recorded only after the line has been written, so a row that fails to
            // format is never counted as sent.
            GravaLinha(linha);
            if (!chave.empty()) {
                QVariantList k;
                for (TField *f : chave)
                    k << f->Value();
                MarcaEnviado(k);
            }
            // Moves to the next row; the loop then checks for the end of data or of the pass.
            _Next(q, true);
        }
    } catch (...) {
        // The run ends here: the file is let go with its row at "being
        // written" and none of its rows counts as sent.
        abandonaArquivo();
        // The inner guard has already closed the cursor before this handler runs; aoTerminar runs
        // as the rethrow leaves the method.
        throw;
    }
}

void TDmGerar::GeraArquivoVazio(const QString &nome, const QString &modulo, const QString &titulo, bool criar)
{
    // With criar the file goes through IniciaLayout and its progress window; without it only SEQ
    // is reset and the file is created directly. Either way it is closed with no errors and no
    // records.
    if (criar) {
        if (!IniciaLayout(nome, modulo, titulo))
            return;
    } else {
        SEQ = 1;
        if (!Cria_Arquivo(nome, modulo))
            return;
    }
    TerminaLayout(false, false);
}
