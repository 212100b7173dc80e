#include "export/Layout.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"
#include "platform/text/Errors.h"

CampoLayout col(const QString &coluna, const QString &tipo, int tamanho)
{
    CampoLayout c;
    c.origem = CampoLayout::Coluna;
    c.coluna = coluna;
    c.tipo = tipo;
    c.tamanho = tamanho;
    return c;
}

CampoLayout lido(const QString &coluna)
{
    return col(coluna, QString(), 0);
}

CampoLayout fixo(const QString &texto)
{
    CampoLayout c;
    c.origem = CampoLayout::Fixo;
    c.coluna = texto;
    return c;
}

CampoLayout calc(std::function<QString(TDmGerar &, TClientDataSet &)> f, const QString &tipo, int tamanho)
{
    CampoLayout c;
    c.origem = CampoLayout::Calculado;
    c.calculo = std::move(f);
    c.tipo = tipo;
    c.tamanho = tamanho;
    return c;
}

CampoLayout lei(const QString &indice, std::function<QVariantList(TDmGerar &, TClientDataSet &)> chaves,
                const QString &tipo, int tamanho)
{
    CampoLayout c;
    c.origem = CampoLayout::Lei;
    c.indiceLei = indice;
    c.chavesLei = std::move(chaves);
    c.tipo = tipo;
    c.tamanho = tamanho;
    return c;
}

QString TDmGerar::CodigoLei(const QString &indice, const QVariantList &chaves)
{
    TClientDataSet &leis = DM_TCE->CdsLeiAto;
    if (!leis.Active())
        leis.Open();
    if (leis.IndexFieldNames() != indice)
        leis.setIndexFieldNames(indice);
    return leis.FindKey(chaves) ? leis.FieldByName(QStringLiteral("CODIGO"))->AsString() : QString();
}

QString TDmGerar::CondicaoLicitacao() const
{
    // An empty list ("0") selects nothing; compared as the number 0 it would
    // make the database convert every tender number, and fail on the first
    // one that is not a number.
    const QString lista = LICITACAO_SEL.trimmed() == QLatin1String("0") ? QStringLiteral("NULL") : LICITACAO_SEL;
    if (REENVIO)
        return QStringLiteral(" AND (A.NUMLIC IN (") + lista + QStringLiteral(")) ");
    return QStringLiteral(" AND EXTRACT(MONTH FROM A.DATAE) = ") + MES1 +
           QStringLiteral(" AND EXTRACT(YEAR FROM A.datae) = ") + db::QuotedStr(DM_TCE->MEXER) +
           QStringLiteral(" OR (A.NUMLIC IN (") + lista + QStringLiteral(")) ");
}

QString TDmGerar::MontaListaLicitacao(const QStringList &numeros)
{
    QString lista = QStringLiteral("0");
    for (const QString &n : numeros) {
        if (lista.trimmed() == QLatin1String("0"))
            lista = QLatin1Char(' ') + db::QuotedStr(n) + QLatin1Char(' ');
        else
            lista += QStringLiteral(", ") + db::QuotedStr(n) + QLatin1Char(' ');
    }
    return lista;
}

bool TDmGerar::IniciaLayout(const QString &nome, const QString &modulo, const QString &titulo, bool somenteAbertura)
{
    SEQ = 1;
    if (somenteAbertura && !_CkAbertura)
        return false;
    if (!Cria_Arquivo(nome, modulo))
        return false;
    Aguarde(QStringLiteral("CRIAR"), modulo, titulo, 0);
    return true;
}

int TDmGerar::AbreConsulta(TClientDataSet &q, const QString &sql, const QVariantMap &params, const QString &nome)
{
    q.Close();
    q.setCommandText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.Params.ParamByName(it.key()).setValue(it.value());
    q.Open();
    q.First();
    const int total = q.RecordCount();
    Aguarde(QStringLiteral("TOTAL"), {}, {}, total);
    SQL_MEMO(q.CommandText(), nome);
    return total;
}

void TDmGerar::TerminaLayout(bool erro, bool registros)
{
    Aguarde(QStringLiteral("DESTRUIR"));
    DM_TCE->_ProcessarMensagens();
    Fechar_Arquivo(erro, registros);
}

void TDmGerar::GeraLayout(const LayoutDescrito &l)
{
    if (!l.consulta)
        throw EAppError(QStringLiteral("O layout ") + l.nome + QStringLiteral(" não tem consulta."));
    if (!IniciaLayout(l.nome, l.modulo, l.titulo, l.somenteAbertura))
        return;
    try {
        bool erro = false;
        if (l.verificacaoArquivo) {
            erro = l.verificacaoArquivo(*this);
            if (Interrompido(erro, false))
                return;
            if (erro && l.portao) {
                TerminaLayout(true, false);
                return;
            }
        }

        TClientDataSet &q = DM->CdsAux;
        const bool registros =
            AbreConsulta(q, l.consulta(*this), l.parametros ? l.parametros(*this) : QVariantMap(), l.nome) > 0;

        // Columns found once per file, not per row.
        std::vector<TField *> colunas;
        colunas.reserve(l.campos.size());
        for (const CampoLayout &c : l.campos)
            colunas.push_back(c.origem == CampoLayout::Coluna ? q.FieldByName(c.coluna) : nullptr);
        std::vector<TField *> chave;
        if (!l.sqlEnviado.isEmpty()) {
            for (const QString &k : l.chaveEnviado)
                chave.push_back(q.FieldByName(k));
            PreparaEnviado(l.sqlEnviado);
        }

        QStringList campos;
        for (;;) {
            if (q.Eof()) {
                TerminaLayout(erro, registros);
                return;
            }
            if (Interrompido(erro, registros))
                return;
            if (l.checagem) {
                if (l.checagem(*this, q))
                    erro = true;
                if (Interrompido(erro, registros))  // the check let the window take a cancel
                    return;
            }
            campos.clear();
            for (size_t i = 0; i < l.campos.size(); ++i) {
                const CampoLayout &c = l.campos[i];
                QString v;
                switch (c.origem) {
                case CampoLayout::Coluna: v = colunas[i]->AsString(); break;
                case CampoLayout::Fixo: v = c.coluna; break;
                case CampoLayout::Calculado: v = c.calculo(*this, q); break;
                case CampoLayout::Lei: v = CodigoLei(c.indiceLei, c.chavesLei(*this, q)); break;
                }
                campos << (c.tipo.isEmpty() ? v : Ret(c.tipo, v, c.tamanho));
            }
            GravaLinha(MontaLinha(campos));
            if (!chave.empty()) {
                QVariantList k;
                for (TField *f : chave)
                    k << f->Value();
                MarcaEnviado(k);
            }
            _Next(q, true);
        }
    } catch (...) {
        // The run ends here: the file is let go with its row at "being
        // written" and none of its rows counts as sent.
        abandonaArquivo();
        throw;
    }
}

void TDmGerar::GeraArquivoVazio(const QString &nome, const QString &modulo, const QString &titulo, bool criar)
{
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
