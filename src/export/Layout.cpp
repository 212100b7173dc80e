#include "export/Layout.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "export/DmGeraArquivos.h"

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

namespace {
// The court's code of a law, empty when no row has the keys.
QString codigoLei(const QString &indice, const QVariantList &chaves)
{
    TClientDataSet &leis = DM_TCE->CdsLeiAto;
    if (!leis.Active())
        leis.Open();
    if (leis.IndexFieldNames() != indice)
        leis.setIndexFieldNames(indice);
    return leis.FindKey(chaves) ? leis.FieldByName(QStringLiteral("CODIGO"))->AsString() : QString();
}
}  // namespace

void TDmGerar::GeraLayout(const LayoutDescrito &l)
{
    SEQ = 1;
    if (l.somenteAbertura && !_CkAbertura)
        return;
    if (!Cria_Arquivo(l.nome, l.modulo))
        return;
    try {
        Aguarde(QStringLiteral("CRIAR"), l.modulo, l.titulo, 0);
        bool erro = false;
        if (l.verificacaoArquivo) {
            erro = l.verificacaoArquivo(*this);
            if (Interrompido(erro, false))
                return;
            if (erro && l.portao) {
                Aguarde(QStringLiteral("DESTRUIR"));
                DM_TCE->_ProcessarMensagens();
                Fechar_Arquivo(true, false);
                return;
            }
        }

        TClientDataSet &q = DM->CdsAux;
        q.Close();
        q.setCommandText(l.consulta(*this));
        if (l.parametros) {
            const QVariantMap p = l.parametros(*this);
            for (auto it = p.begin(); it != p.end(); ++it)
                q.Params.ParamByName(it.key()).setValue(it.value());
        }
        q.Open();
        q.First();
        const int total = q.RecordCount();
        Aguarde(QStringLiteral("TOTAL"), {}, {}, total);
        const bool registros = total > 0;
        SQL_MEMO(q.CommandText(), l.nome);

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
                Aguarde(QStringLiteral("DESTRUIR"));
                DM_TCE->_ProcessarMensagens();
                Fechar_Arquivo(erro, registros);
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
                case CampoLayout::Lei: v = codigoLei(c.indiceLei, c.chavesLei(*this, q)); break;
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
    SEQ = 1;
    if (!Cria_Arquivo(nome, modulo))
        return;
    if (criar)
        Aguarde(QStringLiteral("CRIAR"), modulo, titulo, 0);
    Aguarde(QStringLiteral("DESTRUIR"));
    DM_TCE->_ProcessarMensagens();
    Fechar_Arquivo(false, false);
}
