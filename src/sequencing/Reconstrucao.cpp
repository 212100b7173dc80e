/*
 * Rebuilds one staging table for the run's entity from the month chosen onward.
 * executaReconstrucao fills a Numeracao with four callbacks over the table and its month
 * condition: which later months hold rows, the last code before the month, the deletion from the
 * month on, and the numbered insert of one month. It then hands them to dm.executaNumeracao. A
 * refused step travels as a RecusaPasso exception, which is caught at the end of
 * executaReconstrucao. There the warning is shown, and the run ends only when the refusal asks for
 * it. The table joins dm.reconstruidas only when the whole step completes.
 */
#include "sequencing/Reconstrucao.h"

#include "core/BaseDados.h"
#include "core/BaseDados_TCE.h"
#include "core/Funcoes.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Database.h"
#include "sequencing/LivroCaixaSql.h"
#include "sequencing/UDmAtualiza.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <stdexcept>

namespace {
// A refused step: its transaction is undone, then its warning is shown,
// and the run goes on (or ends, `encerra`).
class RecusaPasso : public std::runtime_error {
public:
    RecusaPasso(QString texto, bool encerra)
        : std::runtime_error("step refused"), texto(std::move(texto)), encerra(encerra)
    {
    }
    // The warning the catch in executaReconstrucao shows to the user.
    QString texto;
    // True makes that catch throw EAbort, ending the whole run instead of this step only.
    bool encerra;
};

// Binds, of the values given, those the statement names.
void liga(db::Statement &s, const QVariantMap &valores)
{
    // Each parameter is looked up by its uppercased name, so ":p" and ":P" read the same entry; a
    // name absent from the map binds a null QVariant, and keys the statement does not name are
    // ignored.
    for (const QString &nome : s.paramNames())
        s.bind(nome, valores.value(nome.toUpper()));
}

// Every row is read into memory before returning, with values stored by column index in the order
// of the columns the statement reports.
db::ResultTable consulta(const QString &sql, const QVariantMap &valores)
{
    db::Statement s(DM->Conexao, sql);
    s.prepare();
    liga(s, valores);
    s.Open();
    db::ResultTable r;
    r.columns = s.columns();
    while (s.Fetch()) {
        r.rows.emplace_back();
        for (size_t i = 0; i < r.columns.size(); ++i)
            r.rows.back().push_back(s.value(int(i)));
    }
    return r;
}

QString doAnoDe(const Reconstrucao &r)
{
    // An empty doMes falls back to the MES column condition.
    return r.doMes.isEmpty() ? porColunaMes() : r.doMes;
}

QString comOperador(QString condicao, const QString &op)
{
    // Every ":OP" is replaced in the copy taken by value: porColunaMes with "<" gives "...
    // CAST(MES AS INTEGER) < :MES".
    return condicao.replace(QStringLiteral(":OP"), op);
}

// The step's window is closed before its warning, and its transaction
// (which may have deleted the month's rows already) is undone before the
// warning waits for the user: the catch shows it.
[[noreturn]] void recusa(TDmAtualiza &dm, const QString &texto, bool encerra)
{
    dm.aguarde(QStringLiteral("DESTRUIR"));
    Erros = 1;
    throw RecusaPasso(texto, encerra);
}
}  // namespace

// Empty means the step may go on. The check passes without a query when the bank movement table
// was already rebuilt in this run. Otherwise the warning is returned when no row of that table
// exists for the entity, month MES1 and year.
QString livro::semMovimentoBanco(const TDmAtualiza &dm, const QString &aviso)
{
    if (dm.reconstruidaNestaExecucao(QStringLiteral("PR_MOVIMENTODIARIOBANCO")))
        return QString();
    return DM->Conexao
                   .selectValue(QStringLiteral("SELECT FIRST 1 1 FROM PR_MOVIMENTODIARIOBANCO A "
                                               "WHERE A.IDPESSOA = ? AND A.MES = ? AND A.ANO = ?"),
                                {dm.IDPESSOA, dm.MES1, dm.ano()})
                   .isNull()
               ? aviso
               : QString();
}

QString mesTexto(int mes)
{
    // Zero-padded to two digits: 3 gives "03", 12 stays "12".
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

QString porColunaMes()
{
    // MES is cast to an integer so the comparison is numeric: text "10" compared with 9 by ">="
    // holds.
    return QStringLiteral("IDPESSOA = :P AND ANO = :Y AND CAST(MES AS INTEGER) :OP :MES");
}

QString porDataLancamento()
{
    return QStringLiteral("IDPESSOA = :P AND EXTRACT(YEAR FROM DTLAN) = :Y AND EXTRACT(MONTH FROM DTLAN) :OP :MES");
}

void executaReconstrucao(TDmAtualiza &dm, const Reconstrucao &r)
{
    const int Y = dm.ano();
    const QString P = dm.IDPESSOA;
    // The parameters of one month: FIM is the first day of the next month, so month 12 of year Y
    // ends at 1 January of Y + 1.
    auto valores = [&](int mes) {
        QVariantMap v;
        v[QStringLiteral("P")] = P;
        v[QStringLiteral("Y")] = Y;
        v[QStringLiteral("MES")] = mes;
        v[QStringLiteral("INI")] = QDate(Y, mes, 1);
        v[QStringLiteral("FIM")] = mes == 12 ? QDate(Y + 1, 1, 1) : QDate(Y, mes + 1, 1);
        return v;
    };
    const QString doAno = doAnoDe(r);

    Numeracao n;
    n.chave = r.chave;
    n.aviso = r.aviso;
    // One existence query per later month: for month 10, months 11 and 12 are checked, and only
    // those with a row are returned.
    n.mesesNumeradosApos = [&](int mes) {
        std::vector<int> meses;
        if (mes >= 12)
            return meses;
        // The month of each later row, read in the same terms as the
        // condition: the rows of months 13 on are not months of the year.
        for (int m = mes + 1; m <= 12; ++m)
            if (consulta(QStringLiteral("SELECT FIRST 1 1 FROM ") + r.tabela + QStringLiteral(" WHERE ") +
                             comOperador(doAno, QStringLiteral("=")),
                         valores(m))
                    .rows.size())
                meses.push_back(m);
        return meses;
    };
    // With no earlier row, MAX yields null and the lambda returns 0.
    n.maiorCodigoAntes = [&](int mes) {
        const QString cond = r.antes.isEmpty() ? comOperador(doAno, QStringLiteral("<")) : r.antes;
        const auto t = consulta(QStringLiteral("SELECT MAX(") + r.codigo + QStringLiteral(") FROM ") + r.tabela +
                                    QStringLiteral(" WHERE ") + cond,
                                valores(mes));
        return t.rows.empty() || t.rows[0][0].isNull() ? 0LL : t.rows[0][0].toLongLong();
    };
    n.apagaDesde = [&](int mes) {
        // The prerequisite runs before the DELETE, so a refusal leaves the month and the later
        // ones as they were.
        if (r.prerequisito) {
            const QString texto = r.prerequisito(dm);
            if (!texto.isEmpty())
                recusa(dm, texto, r.encerra);
        }
        // ">=" removes the month and every later one, whose rows the engine rebuilds after this
        // one.
        db::Statement apaga(DM->Conexao, QStringLiteral("DELETE FROM ") + r.tabela + QStringLiteral(" WHERE ") +
                                             comOperador(doAno, QStringLiteral(">=")));
        apaga.prepare();
        liga(apaga, valores(mes));
        apaga.Execute();
    };
    // Reads the month's source rows, refuses the step if any required value is missing, then
    // inserts one staging row per source row, coded consecutively from `primeiro`, and returns how
    // many were inserted.
    n.numeraMes = [&](int mes, long long primeiro) {
        const db::ResultTable fonte = consulta(r.consulta, valores(mes));
        int chaveCol = -1;
        std::vector<int> foraDoInsert;
        std::vector<std::pair<int, QString>> exigidas;
        for (size_t i = 0; i < fonte.columns.size(); ++i) {
            const QString nome = fonte.columns[i].name.toUpper();
            if (nome == QLatin1String("CHAVE"))
                chaveCol = int(i);
            if (nome == QLatin1String("CHAVE") || nome.startsWith(QLatin1String("X_")))
                foraDoInsert.push_back(int(i));
            // Names are compared without case, and one source column may answer several required
            // entries.
            for (const auto &[coluna, falta] : r.obrigatorias)
                if (coluna.compare(nome, Qt::CaseInsensitive) == 0)
                    exigidas.emplace_back(int(i), falta);
        }
        // Every row that lacks its counterpart, by kind, before any insert.
        std::map<QString, QStringList> faltas;
        // Keeps each kind in its first-seen order, since the map iterates sorted by text.
        std::vector<QString> ordemFaltas;
        for (const auto &linha : fonte.rows)
            for (const auto &[coluna, falta] : exigidas)
                if (linha[size_t(coluna)].isNull() || linha[size_t(coluna)].toString().trimmed().isEmpty()) {
                    if (!faltas.count(falta))
                        ordemFaltas.push_back(falta);
                    // Without a CHAVE column, an empty key is listed for the row.
                    faltas[falta] << (chaveCol >= 0 ? linha[size_t(chaveCol)].toString() : QString());
                }
        if (!faltas.empty()) {
            // A trailing period is dropped so the notice reads "Pagamentos: atualização ..."
            // rather than "Pagamentos.: ...".
            QString nome = r.aviso.trimmed();
            if (nome.endsWith(QLatin1Char('.')))
                nome.chop(1);
            QString texto = nome + QStringLiteral(": atualização não realizada para o mês ") + mesTexto(mes) +
                            QStringLiteral("; o mês mantém os registros que tinha.");
            for (const QString &falta : ordemFaltas) {
                QStringList chaves = faltas[falta];
                // A key listed twice for one kind appears once, at its first place.
                chaves.removeDuplicates();
                texto += QStringLiteral("\n") + falta + QStringLiteral(": ") + chaves.join(QStringLiteral(", "));
            }
            recusa(dm, texto, false);
        }

        const auto fixos = r.constantes ? r.constantes(dm, mes) : std::vector<std::pair<QString, QVariant>>{};
        // Column order is the code, then the constants, then the source columns in result order;
        // the values at the loop below follow the same order.
        QStringList colunas{r.codigo};
        std::vector<int> daFonte;
        for (const auto &[nome, valor] : fixos)
            colunas << nome;
        for (size_t i = 0; i < fonte.columns.size(); ++i)
            if (std::find(foraDoInsert.begin(), foraDoInsert.end(), int(i)) == foraDoInsert.end()) {
                colunas << fonte.columns[i].name;
                daFonte.push_back(int(i));
            }
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral("?");
        db::Statement insere(DM->Conexao, QStringLiteral("INSERT INTO ") + r.tabela + QStringLiteral(" (") +
                                              colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                              marcas.join(QStringLiteral(", ")) + QLatin1Char(')'));
        dm.aguardeTotal(int(fonte.rows.size()));
        // With `primeiro` 101 and three rows, the codes are 101, 102 and 103, and 3 is returned.
        long long codigo = primeiro;
        for (const auto &linha : fonte.rows) {
            QVariantList v{codigo++};
            for (const auto &[nome, valor] : fixos)
                v << valor;
            for (const int i : daFonte)
                v << linha[size_t(i)];
            insere.bindAll(v);
            insere.Execute();
            dm.aguarde(QStringLiteral("INC"));
        }
        return static_cast<long long>(fonte.rows.size());
    };

    // The source query goes to the statement log under the step's heading; the table line is added
    // only when linhaTabela is set.
    dm.SQL_MEMO(r.consulta, r.cabecalho, r.linhaTabela ? QStringLiteral("-- Salva na tabela ") + r.tabela : QString());
    try {
        // Any exception other than RecusaPasso leaves this function uncaught, and the table is not
        // recorded as rebuilt.
        dm.executaNumeracao(n);
        dm.reconstruidas.insert(r.tabela);
    } catch (const RecusaPasso &e) {
        // The step's transaction is undone by now.
        uniShowMessage(e.texto, ui::mtWarning);
        if (e.encerra)
            throw EAbort();
    }
}
