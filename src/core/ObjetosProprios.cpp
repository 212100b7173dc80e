#include "core/ObjetosProprios.h"

#include "core/uAppException.h"
#include "platform/ui/Dialogs.h"

#include <QSet>
#include <stdexcept>

namespace {

const QString kSemIndice = QStringLiteral("Sem os índices, a geração funciona, porém mais lenta.");
const QString kSemLeis = QStringLiteral(
    "Sem o gerador e os gatilhos das leis e atos, a inclusão de leis e atos não pode ser feita.");

// An index on `colunas` (one, or several separated by commas): the first
// is the one a product's index must begin with to serve instead.
ObjetoProprio indice(const char *nome, const char *tabela, const char *colunas, const char *finalidade)
{
    const QString n = QString::fromLatin1(nome), t = QString::fromLatin1(tabela), cols = QString::fromLatin1(colunas);
    return {ObjetoProprio::Tipo::Indice, n, t, cols.section(QLatin1Char(','), 0, 0).trimmed(),
            QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(n, t, cols), QString::fromUtf8(finalidade), kSemIndice};
}

constexpr const char *kContabil = "velocidade da geração do módulo contábil";
constexpr const char *kTesouraria = "velocidade da geração da tesouraria";
constexpr const char *kContratos = "velocidade da geração dos contratos";
constexpr const char *kLicitacoes = "velocidade da geração das licitações";
constexpr const char *kControle = "velocidade da geração do controle interno";
constexpr const char *kCodigos = "velocidade da atualização dos códigos";

// Codes of the engine's status: no privilege for the access, no privilege
// for the metadata operation; an object in use, then the lock conflicts.
constexpr long long kSemPermissao = 335544352, kSemPermissaoDdl = 335545094, kObjetoEmUso = 335544453;

FalhaObjeto falhaDe(const ObjetoProprio *o, const db::DbError &e, const QString &usuario)
{
    if (e.hasCode(kSemPermissao) || e.hasCode(kSemPermissaoDdl))
        return {o, QStringLiteral("o usuário %1 não tem permissão para criá-lo nesta base de dados").arg(usuario), {}};
    if (e.hasCode(kObjetoEmUso) || e.isLockConflict())
        return {o, QStringLiteral("a base de dados está em uso por outra estação (objeto bloqueado)"), {}};
    // The engine's English goes at the end of the message, apart.
    return {o, QStringLiteral("o banco de dados recusou a criação"), e.message()};
}

// The engines' texts of the failures, each once, one after another.
QString textosDoBanco(const std::vector<FalhaObjeto> &falhas)
{
    QStringList textos;
    for (const FalhaObjeto &f : falhas)
        if (!f.textoDoBanco.isEmpty() && !textos.contains(f.textoDoBanco))
            textos << f.textoDoBanco;
    return textos.join(QLatin1Char('\n'));
}

QString descricao(const ObjetoProprio &o)
{
    switch (o.tipo) {
    case ObjetoProprio::Tipo::Tabela:
        return QStringLiteral("a tabela %1 (%2)").arg(o.nome, o.finalidade);
    case ObjetoProprio::Tipo::Indice:
        return QStringLiteral("o índice %1 da tabela %2 (%3)").arg(o.nome, o.tabela, o.finalidade);
    case ObjetoProprio::Tipo::Gerador:
        return QStringLiteral("o gerador %1 (%2)").arg(o.nome, o.finalidade);
    case ObjetoProprio::Tipo::Gatilho:
        break;
    }
    return QStringLiteral("o gatilho %1 da tabela %2 (%3)").arg(o.nome, o.tabela, o.finalidade);
}

QString listaSql(const QStringList &nomes)
{
    QStringList q;
    for (const QString &n : nomes)
        q << db::QuotedStr(n);
    return q.isEmpty() ? QStringLiteral("''") : q.join(QLatin1Char(','));
}

}  // namespace

const std::vector<ObjetoProprio> &objetosProprios()
{
    static const std::vector<ObjetoProprio> lista = {
        // A monthly or daily run of an entity holds the entity's row here in
        // a transaction it never commits: a second station's run of the
        // same entity waits for it or is told, and the row goes with the run
        // (or with its connection).
        {ObjetoProprio::Tipo::Tabela, QStringLiteral("ORVANDEL_GERACAO"), {}, {},
         QStringLiteral("CREATE TABLE ORVANDEL_GERACAO (EMPRESA INTEGER NOT NULL, "
                        "CONSTRAINT PK_ORVANDEL_GERACAO PRIMARY KEY (EMPRESA))"),
         QStringLiteral("reserva da entidade durante a geração dos arquivos"),
         QStringLiteral("Sem a tabela ORVANDEL_GERACAO, a geração dos arquivos (mensal e diária) não pode ser "
                        "feita.")},
        // What the accounting module's layouts look up row by row: a per
        // diem's settlement by the advance request it pays. Without an index
        // each row of a large month reads the whole table. (A revenue entry
        // by its number and a revenue code by its code are found through
        // the product's own keys.)
        indice("IDX_VIEWLIQ_IDSOLIC", "VIEWLIQ", "IDSOLIC", kContabil),
        // The month's commitments, settlements and journal lines are read
        // by their date; a commitment's reversals by the commitment.
        indice("IX_DESPES_DATAE", "DESPES", "DATAE", kContabil),
        indice("IX_VIEWLIQ_DATAE", "VIEWLIQ", "DATAE", kContabil),
        indice("IX_CONDIA_TCE_DATAE", "CONDIA_TCE", "DATAE", kContabil),
        indice("IDX_DESPES_PKEMPA", "DESPES", "PKEMPA", kContabil),
        // A settlement's fiscal documents and notes, by the settlement; a
        // per diem's trips and expenses, by the advance request; a trip's
        // destination, by the town's name (the country's whole list).
        indice("IDX_NOTA_LIQUIDACAO", "NOTA", "PKEMP, NUMSUB", kContabil),
        indice("IDX_VIEWLIQ_DOCFISCAL_LIQ", "VIEWLIQ_DOCFISCAL", "PKEMP, NUMSUB", kContabil),
        indice("IDX_ADIANT_SOLIC_VIAGEM", "ADIANT_SOLIC_VIAGEM", "IDSOLIC", kContabil),
        indice("IDX_ADIANT_SOLIC_DESPESA", "ADIANT_SOLIC_DESPESA", "IDSOLIC", kContabil),
        indice("IDX_TABMUNICIPIO_NOME", "TABMUNICIPIO", "NOMECIDADE, UF", kContabil),
        // The creditors' bank accounts are looked up by their creditor: the
        // month's payments by the account each cheque was paid into, the
        // numbering and the sent flag of the new accounts.
        indice("IX_DESFOR_BANCO_CODIF", "DESFOR_BANCO", "CODIF", kTesouraria),
        // The cash book's rows lead to their cheque by the cheque's number
        // alone (the product keys a cheque by its payment order, number and
        // account), the cheque to its order's items, the account detail to
        // its account, a receipt to its revenue entries, a transfer to its
        // other leg, a revenue order to its cash-book rows; and a cash-book
        // row to the movements made of it.
        indice("IDX_CHEQORD_CHEQORD", "CHEQORD", "CHEQORD", kTesouraria),
        // The month's cash-book rows, by their date and by the date they
        // were reconciled.
        indice("IDX_ORDCAI_DTLAN", "ORDCAI", "DTLAN", kTesouraria),
        indice("IDX_ORDCAI_DTCONCILIA", "ORDCAI", "DTCONCILIA", kTesouraria),
        indice("IDX_SUBORD_ORDPG", "SUBORD", "ORDPG", kTesouraria),
        indice("IDX_DESCON_CONTA", "DESCON", "CONTA", kTesouraria),
        indice("IX_RECEIT_ORDCRE", "RECEIT", "ORDCRE", kTesouraria),
        indice("IX_ORDCAI_CHEQORD", "ORDCAI", "CHEQORD", kTesouraria),
        indice("IX_ORDCAI_NTRANSF", "ORDCAI", "NTRANSF", kTesouraria),
        indice("IX_ORDCAI_ORDCRE", "ORDCAI", "ORDCRE", kTesouraria),
        indice("IX_PR_MOVBANCO_ORDCAIREG", "PR_MOVIMENTODIARIOBANCO", "ORDCAIREG", kTesouraria),
        indice("IX_PR_MOVCAIXA_ORDCAIREG", "PR_MOVIMENTODIARIOCAIXA", "ORDCAIREG", kTesouraria),
        // The contracts' amendments and commitments, by the contract; a
        // vehicle's fuel requisitions, by its plate.
        indice("IDX_CONTRATOSADITAMENTO_CONTR", "CONTRATOSADITAMENTO", "CONTRATO", kContratos),
        indice("IDX_DESPES_CONTRATO", "DESPES", "CONTRATO", kContratos),
        indice("IDX_ICADREQ_PLACA", "ICADREQ", "PLACA", kControle),
        // An auction's participant is sent by whether his session holds a
        // proposal of his with status "C"; the product keys no proposal.
        indice("IDX_CADPRO_PROPOSTA_SESSAO", "CADPRO_PROPOSTA", "NUMLIC, CODIF, SESSAO", kLicitacoes),
        // The sequence update finds, for each payment, discount or revenue
        // entry it numbers, the one it reverses or belongs to: by the
        // commitment's instalment, the apportionment or the revenue entry.
        indice("IX_DESCSUB", "DESCSUB", "PKEMP, NUMSUB, FICHA", kCodigos),
        // The month's payment apportionments and funded-debt movements, by
        // their date.
        indice("IX_RATEIO_PAGAMENTO_DTLAN", "RATEIO_PAGAMENTO", "DTLAN", kCodigos),
        indice("IX_DIVIDA_PARCELA_MOV_DTLAN", "DIVIDA_PARCELA_MOV", "DTLAN", kCodigos),
        indice("IX_RATEIO_PAGAMENTO_EMP", "RATEIO_PAGAMENTO", "PKEMP, NUMSUB", kCodigos),
        indice("IX_PR_PAGAMENTOS_EMP", "PR_PAGAMENTOS", "PKEMP, NUMSUB", kCodigos),
        indice("IX_PR_PAGAMENTOS_IDRATEIO", "PR_PAGAMENTOS", "IDRATEIO", kCodigos),
        indice("IX_PR_MOVBANCO_EMP", "PR_MOVIMENTODIARIOBANCO", "PKEMP, NUMSUB", kCodigos),
        indice("IX_PR_MOVCAIXA_EMP", "PR_MOVIMENTODIARIOCAIXA", "PKEMP, NUMSUB", kCodigos),
        indice("IX_PR_DIARIOARRECADACAO_RECEIT", "PR_DIARIOARRECADACAO", "RECEIT", kCodigos),
        indice("IX_PR_DEPOSRESTITU_RECEIT", "PR_DEPOSRESTITU", "RECEIT", kCodigos),
        // A discount's reversal reaches the revenue entry of the discount it
        // reverses, and that entry's deposit, by commitment, instalment and
        // revenue line.
        indice("IX_RECEIT_EMP", "RECEIT", "PKEMP, NUMSUB, FICHA", kCodigos),
        indice("IX_PR_DEPOSRESTITU_EMP", "PR_DEPOSRESTITU", "PKEMP, NUMSUB, FICHA", kCodigos),
        // The greatest law code ever given: a new act takes the next one, so
        // the code of a deleted act never comes back for another act. The
        // law and act register reads it; the trigger keeps it up whoever
        // writes a code.
        {ObjetoProprio::Tipo::Gerador, QStringLiteral("GEN_PR_LEIATO"), {}, {},
         QStringLiteral("CREATE SEQUENCE GEN_PR_LEIATO"), QStringLiteral("maior código de lei e ato já usado"),
         kSemLeis},
        {ObjetoProprio::Tipo::Gatilho, QStringLiteral("PR_LEIATO_MAIOR_CODIGO"), QStringLiteral("PR_LEIATO"), {},
         QStringLiteral("CREATE TRIGGER PR_LEIATO_MAIOR_CODIGO FOR PR_LEIATO AFTER INSERT OR UPDATE AS "
                        "DECLARE VARIABLE ATUAL BIGINT; "
                        "BEGIN "
                        "  ATUAL = GEN_ID(GEN_PR_LEIATO, 0); "
                        "  IF (NEW.CODIGO > ATUAL) THEN "
                        "    ATUAL = GEN_ID(GEN_PR_LEIATO, NEW.CODIGO - ATUAL); "
                        "END"),
         QStringLiteral("guarda o maior código de lei e ato já usado"), kSemLeis},
        // A law whose code changes takes its publications along.
        {ObjetoProprio::Tipo::Gatilho, QStringLiteral("PR_LEIATO_PUBLICACOES"), QStringLiteral("PR_LEIATO"), {},
         QStringLiteral("CREATE TRIGGER PR_LEIATO_PUBLICACOES FOR PR_LEIATO AFTER UPDATE AS "
                        "BEGIN "
                        "  IF (NEW.CODIGO <> OLD.CODIGO) THEN "
                        "    UPDATE PR_PUBLICACAO_ORGAO_OFICIAL SET COD_LEIATO = NEW.CODIGO "
                        "    WHERE COD_LEIATO = OLD.CODIGO; "
                        "END"),
         QStringLiteral("leva as publicações de uma lei cujo código muda"), kSemLeis},
    };
    return lista;
}

const ObjetoProprio &objetoProprio(const QString &nome)
{
    for (const ObjetoProprio &o : objetosProprios())
        if (o.nome == nome)
            return o;
    throw std::logic_error("no own object named " + nome.toStdString());
}

std::vector<const ObjetoProprio *> objetosFaltantes(db::Connection &c)
{
    QStringList tabelas, tabelasIndices, indices, geradores, gatilhos;
    for (const ObjetoProprio &o : objetosProprios()) {
        switch (o.tipo) {
        case ObjetoProprio::Tipo::Tabela:
            tabelas << o.nome;
            break;
        case ObjetoProprio::Tipo::Indice:
            indices << o.nome;
            tabelasIndices << o.tabela;
            break;
        case ObjetoProprio::Tipo::Gerador:
            geradores << o.nome;
            break;
        case ObjetoProprio::Tipo::Gatilho:
            gatilhos << o.nome;
            break;
        }
    }
    // The tables, generators and triggers by name; the indexes by name, or
    // by any index whose first column is the one ours would have.
    const db::ResultTable r = db::selectAll(
        c, QStringLiteral("SELECT TRIM(R.RDB$RELATION_NAME), CAST('' AS VARCHAR(63)), CAST('' AS VARCHAR(63)) "
                          "FROM RDB$RELATIONS R WHERE R.RDB$RELATION_NAME IN (%1) "
                          "UNION ALL "
                          "SELECT TRIM(I.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME), TRIM(I.RDB$INDEX_NAME) "
                          "FROM RDB$INDICES I LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                          "AND S.RDB$FIELD_POSITION = 0 "
                          "WHERE I.RDB$RELATION_NAME IN (%2) OR I.RDB$INDEX_NAME IN (%3) "
                          "UNION ALL "
                          "SELECT TRIM(RDB$GENERATOR_NAME), '', '' FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME IN (%4) "
                          "UNION ALL "
                          "SELECT TRIM(RDB$TRIGGER_NAME), '', '' FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN (%5)")
               .arg(listaSql(tabelas), listaSql(tabelasIndices), listaSql(indices), listaSql(geradores),
                    listaSql(gatilhos)));
    QSet<QString> presentes;
    for (const auto &linha : r.rows) {
        const QString tabela = linha[0].toString(), coluna = linha[1].toString(), nome = linha[2].toString();
        if (nome.isEmpty()) {
            presentes << tabela;
            continue;
        }
        presentes << nome;
        if (!coluna.isEmpty())
            presentes << tabela + QLatin1Char('.') + coluna;
    }
    std::vector<const ObjetoProprio *> faltam;
    for (const ObjetoProprio &o : objetosProprios()) {
        const bool ha = presentes.contains(o.nome) ||
                        (o.tipo == ObjetoProprio::Tipo::Indice && presentes.contains(o.tabela + QLatin1Char('.') + o.coluna));
        if (!ha)
            faltam.push_back(&o);
    }
    return faltam;
}

namespace {
bool faltaObjeto(db::Connection &c, const ObjetoProprio &o)
{
    for (const ObjetoProprio *f : objetosFaltantes(c))
        if (f == &o)
            return true;
    return false;
}
}  // namespace

std::vector<FalhaObjeto> criaObjetos(db::Connection &c, const std::vector<const ObjetoProprio *> &quais)
{
    std::vector<FalhaObjeto> falhas;
    if (quais.empty())
        return falhas;
    c.ensureConnected();
    // An attachment of its own: the caller's transactions and statements
    // are not touched, and the definitions are committed one by one.
    db::Connection ddl(c.DatabaseName, c.Settings);
    for (const ObjetoProprio *o : quais) {
        try {
            ddl.StartTransaction();
            ddl.ExecSQL(o->ddl);
            ddl.Commit();
            continue;
        } catch (const db::DbError &e) {
            try {
                if (ddl.InTransaction())
                    ddl.Rollback();
            } catch (const db::DbError &) {
            }
            // Another station starting at the same moment made it first:
            // this creation waited for that one's and was refused.
            bool falta = true;
            try {
                falta = faltaObjeto(c, *o);
            } catch (const db::DbError &) {
            }
            if (falta)
                falhas.push_back(falhaDe(o, e, c.Settings.user));
        }
    }
    return falhas;
}

std::vector<FalhaObjeto> criaObjetosFaltantes(db::Connection &c)
{
    return criaObjetos(c, objetosFaltantes(c));
}

QString textoFalhaObjetos(const std::vector<FalhaObjeto> &falhas)
{
    QString t = QStringLiteral("O Orvandel não conseguiu criar na base de dados os objetos de que precisa:");
    QStringList consequencias;
    for (const FalhaObjeto &f : falhas) {
        t += QStringLiteral("\r- ") + descricao(*f.objeto) + QStringLiteral(": ") + f.motivo + QLatin1Char('.');
        if (!consequencias.contains(f.objeto->semEle))
            consequencias << f.objeto->semEle;
    }
    t += QLatin1Char('\r');
    for (const QString &c : consequencias)
        t += QLatin1Char('\r') + c;
    t += QStringLiteral("\rO Orvandel tentará criá-los de novo na próxima vez em que for aberto. Peça ao responsável "
                        "pela base de dados que dê ao usuário permissão para criá-los (ou abra o "
                        "Orvandel quando nenhuma outra estação estiver usando a base de dados).");
    return comTextoDoBanco(t, textosDoBanco(falhas));
}

void preparaObjetosProprios(db::Connection &c)
{
    const std::vector<const ObjetoProprio *> faltam = objetosFaltantes(c);
    if (faltam.empty())
        return;
    const std::vector<FalhaObjeto> falhas = criaObjetos(c, faltam);
    if (!falhas.empty())
        ui::messageBox(QStringLiteral("Atenção"), textoFalhaObjetos(falhas), ui::Icon::Warning);
}

QString faltaObjetoParaExecucao(db::Connection &c, const QString &nome)
{
    return faltaObjetoPara(c, nome, QStringLiteral("A geração dos arquivos não pode ser feita"),
                           QStringLiteral("Nada foi gerado nem marcado como enviado."));
}

QString faltaObjetoPara(db::Connection &c, const QString &nome, const QString &naoPode, const QString &nadaFeito)
{
    const ObjetoProprio &o = objetoProprio(nome);
    if (!faltaObjeto(c, o))
        return QString();
    const std::vector<FalhaObjeto> falhas = criaObjetos(c, {&o});
    if (falhas.empty())
        return QString();
    return comTextoDoBanco(
        QStringLiteral("%1: falta na base de dados %2, que o Orvandel não conseguiu criar: %3.\r\r%4 Peça ao "
                       "responsável pela base de dados que dê ao usuário permissão para criar tabelas (ou tente de "
                       "novo quando nenhuma outra estação estiver usando a base de dados).")
            .arg(naoPode, descricao(o), falhas.front().motivo, nadaFeito),
        textosDoBanco(falhas));
}
