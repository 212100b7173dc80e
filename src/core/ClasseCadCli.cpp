/*
 * Reads and writes the client row CADCLI on one connection, confined to the client context when
 * the database holds several clients. GetEstruturaDB decides that once, from the script number in
 * VERSAO. GetDB gives the context number or -1, and FiltraDB turns it into the WHERE or AND clause
 * the other queries append. refreshConnection sets the context, passes it to the database and
 * loads the parameters into the public fields, while TRAVA and TRAVADIARIO are read into caches.
 */
#include "core/ClasseCadCli.h"

#include "platform/db/Database.h"
#include "platform/text/Errors.h"

TCadCli::TCadCli(db::Connection &_Conexao, int _db) : FConexao(_Conexao), FDB(_db)
{
    // All the work is done by refreshConnection, so building with a non-negative _db opens the
    // connection.
    refreshConnection(_db);
}

TCadCli::~TCadCli() = default;

void TCadCli::refreshConnection(int _db)
{
    FDB = _db;
    // Negative: the cached script number is reset so the structure is asked again, and nothing
    // connects; parameters still load if the connection is already open.
    if (_db < 0)
        vNROSCRIPT = -1;
    else
        FConexao.ensureConnected();
    if (FConexao.Connected()) {
        setContextoDB(FConexao);
        GetParametros();
    }
}

void TCadCli::setContextoDB(db::Connection &_Conexao)
{
    if (!_Conexao.Connected())
        return;
    try {
        // Example: FDB 3 runs EXECUTE PROCEDURE SET_CONTEXTO('_DB', '3'); on whichever connection
        // is passed, always with this object's FDB.
        _Conexao.ExecSQL(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('_DB', ") +
                         db::QuotedStr(QString::number(FDB).trimmed()) + QStringLiteral(");"));
    } catch (const std::exception &) {
        // The context is a courtesy to the database's procedures.
    }
}

bool TCadCli::GetEstruturaDB()
{
    // Once vNROSCRIPT is known, or with no connection, the stored answer is returned without a
    // query.
    if (!FConexao.Connected() || vNROSCRIPT >= 0)
        return FEstruturaDB;
    FEstruturaDB = false;
    const QVariant v = FConexao.selectValue(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    // When VERSAO yields no value the script number stays -1, so the next call asks again.
    if (v.isValid()) {
        vNROSCRIPT = v.toInt();
        // Multi-client only above 15343: script 15343 gives false, 15344 gives true.
        FEstruturaDB = vNROSCRIPT > 15343;
    }
    return FEstruturaDB;
}

int TCadCli::GetDB()
{
    // -1 whenever the database is single-client, whatever _db was.
    return GetEstruturaDB() ? FDB : -1;
}

QString TCadCli::FiltraDB(const QString &ALIAS, const QString &TPFILTRO)
{
    const int ctx = GetDB();
    if (ctx < 0)
        return QString();
    QString prefixo;
    if (!TPFILTRO.trimmed().isEmpty())
        prefixo = QLatin1Char(' ') + TPFILTRO + QLatin1Char(' ');
    if (!ALIAS.trimmed().isEmpty())
        prefixo += ALIAS + QLatin1Char('.');
    // Example: context 3, alias "B" and "AND" give "  AND B.DB = 3 "; no alias with "WHERE" gives
    // "  WHERE DB = 3 ". The outer spaces let it be appended to any query text.
    return QLatin1Char(' ') + prefixo + QStringLiteral("DB = ") + QString::number(ctx) + QLatin1Char(' ');
}

void TCadCli::GetParametros()
{
    if (!FConexao.Connected())
        return;
    const QString sql = QStringLiteral("select est, mexer, cgc, SEMXML, clnt1, CICLO_PPA, CONTROLE_RESERVA, cid, CGC, "
                                       "ENDERE, PCASP, CIDADE_IBGE from cadcli ") +
                        FiltraDB(QString(), QStringLiteral("WHERE"));
    db::ResultTable r;
    try {
        r = db::selectAll(FConexao, sql);
    } catch (const db::DbError &) {
        // An older database lacks the newer columns: add them, then read again.
        for (const char *ddl : {"ALTER TABLE CADCLI ADD SEMXML VARCHAR(1);", "ALTER TABLE CADCLI ADD CICLO_PPA INTEGER;",
                                "ALTER TABLE CADCLI ADD PCASP VARCHAR(1);",
                                "ALTER TABLE CADCLI ADD CIDADE_IBGE VARCHAR(7);"}) {
            // Each ALTER is tried on its own and its failure ignored, since a column that already
            // exists makes it fail; a second failure of the select itself propagates.
            try {
                FConexao.ExecSQL(QString::fromLatin1(ddl));
            } catch (const db::DbError &) {
            }
        }
        r = db::selectAll(FConexao, sql);
    }
    // With no row, every field keeps its previous value.
    if (r.rows.empty())
        return;
    const auto &row = r.rows[0];
    // Matches names case-insensitively and returns the first match; a column absent from the
    // result gives an invalid QVariant, hence empty text, 0 or false.
    auto col = [&](const char *name) {
        for (size_t i = 0; i < r.columns.size(); ++i)
            if (r.columns[i].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return row[i];
        return QVariant();
    };
    Exercicio = col("MEXER").toString();
    Estado = col("EST").toString();
    CNPJ = col("CGC").toString();
    // The three flags are true only for exactly "S".
    SEMXML = col("SEMXML").toString() == QLatin1String("S");
    CLNT1 = col("CLNT1").toString();
    CICLO_PPA = col("CICLO_PPA").toInt();
    CONTROLE_RESERVA = col("CONTROLE_RESERVA").toString() == QLatin1String("S");
    CIDADE = col("CID").toString();
    ENDERECO = col("ENDERE").toString();
    PCASP = col("PCASP").toString() == QLatin1String("S");
    Cidade_IBGE = col("CIDADE_IBGE").toString();
}

QString TCadCli::GetEmpresa()
{
    if (!FConexao.Connected())
        return QString();
    return FConexao.selectValue(QStringLiteral("select empresa from cadcli ") +
                                FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")))
        .toString();
}

QString TCadCli::GetEmpresaTipo()
{
    if (!FConexao.Connected())
        return QString();
    return FConexao.selectValue(QStringLiteral("select a.tipo from tabempresa a inner join cadcli b on b.empresa = "
                                               "a.empresa ") +
                                FiltraDB(QStringLiteral("B"), QStringLiteral("AND")))
        .toString();
}

QString TCadCli::GetCampo(const QString &campo)
{
    if (!FConexao.Connected())
        return QString();
    // The whole filtered row is read so the column can be found by a case-insensitive name.
    const db::ResultTable r =
        db::selectAll(FConexao, QStringLiteral("select * from cadcli ") + FiltraDB(QString(), QStringLiteral("WHERE")));
    for (size_t i = 0; i < r.columns.size(); ++i)
        if (r.columns[i].name.compare(campo, Qt::CaseInsensitive) == 0)
            return r.rows.empty() ? QString() : r.rows[0][i].toString();
    throw EAppError(QStringLiteral("Campo: ") + campo + QStringLiteral(" não encontrado na tabela cadcli.") +
                    QStringLiteral("\r\n") +
                    QStringLiteral("Por favor atualizar o sistema ou entra em contato com o nosso suporte"));
}

void TCadCli::SetCampo(const QString &campo, const QString &valor)
{
    if (!FConexao.Connected())
        return;
    // The column name comes from the program itself, never from a user.
    const QString filtro = FiltraDB(QString(), QStringLiteral("WHERE"));
    // An empty valor writes NULL rather than an empty string.
    if (valor.isEmpty())
        FConexao.ExecSQL(QStringLiteral("UPDATE CADCLI SET ") + campo + QStringLiteral(" = NULL ") + filtro);
    else
        FConexao.ExecSQL(QStringLiteral("UPDATE CADCLI SET ") + campo + QStringLiteral(" = ") + db::QuotedStr(valor) +
                         filtro);
}

QString TCadCli::cached(QString &cache, const char *column)
{
    // Queried only while connected and while the cache is blank after trimming; a filled cache is
    // returned without another read.
    if (FConexao.Connected() && cache.trimmed().isEmpty()) {
        const QVariant v = FConexao.selectValue(QStringLiteral("select %1 FROM CADCLI ").arg(QLatin1String(column)) +
                                                FiltraDB(QString(), QStringLiteral("WHERE")));
        // Dates become day/month/year, so 5 March 2024 gives "05/03/2024"; other types use
        // QVariant's text, and a NULL gives empty, so the next call reads again.
        cache = v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
    }
    return cache;
}

QString TCadCli::GetTRAVA()
{
    return cached(FTRAVA, "TRAVA");
}

QString TCadCli::GetTRAVADIARIO()
{
    return cached(FTRAVADIARIO, "TRAVADIARIO");
}
