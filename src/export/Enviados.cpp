/*
 * Collects, for each written file, one sent-flag UPDATE with the key rows it applies to, then runs
 * them all in one non-waiting transaction on a connection. adiciona fills the groups, quantidade
 * counts the key rows, and aplica executes them. When another station's lock outlasts the wait,
 * aplica turns it into EEnviadosBloqueados, naming the register that cadastroDoEnviado derives
 * from the table of the statement being run.
 */
#include "export/Enviados.h"

#include "core/Concorrencia.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QRegularExpression>

void ColetorEnviados::adiciona(const QString &sql, std::vector<QVariantList> chaves)
{
    // A group with no statement or no keys is dropped, so vazio() and quantidade() see only groups
    // that would run something.
    if (sql.isEmpty() || chaves.empty())
        return;
    grupos_.emplace_back(sql, std::move(chaves));
}

qsizetype ColetorEnviados::quantidade() const
{
    qsizetype n = 0;
    for (const auto &g : grupos_)
        n += qsizetype(g.second.size());
    return n;
}

QString cadastroDoEnviado(const QString &sql)
{
    static const QHash<QString, QString> cadastros{
        {QStringLiteral("PR_LEIATO"), QStringLiteral("Leis e Atos")},
        {QStringLiteral("CONPLA_TCE"), QStringLiteral("Plano de Contas")},
        {QStringLiteral("VINCODIGO"), QStringLiteral("Fontes de Recursos")},
        {QStringLiteral("TABCATEC_SUB"), QStringLiteral("Plano da Despesa Orçamentária")},
        {QStringLiteral("RECTAB"), QStringLiteral("Plano da Receita Orçamentária")},
        {QStringLiteral("TABPROJATIV"), QStringLiteral("Projetos e Atividades")},
        {QStringLiteral("DESCON"), QStringLiteral("Contas Bancárias")},
        {QStringLiteral("DESFOR_BANCO"), QStringLiteral("Contas Bancárias de Credores")},
    };
    static const QRegularExpression tabela(QStringLiteral("^\\s*UPDATE\\s+([A-Za-z0-9_$]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Takes the first identifier after a leading UPDATE and uppercases it: "update descon set ..."
    // gives DESCON, shown as "Contas Bancárias". A table outside the list is shown as "tabela "
    // plus its name.
    const QString t = tabela.match(sql).captured(1).toUpper();
    return cadastros.value(t, QStringLiteral("tabela ") + t);
}

void ColetorEnviados::aplica(db::Connection &c, int esperaMs, const std::function<void()> &aguardar) const
{
    // The statement being run when an attempt met the other station's
    // lock: its register is the one the user is told of.
    const QString *emCurso = nullptr;
    try {
        escreveSemEsperar(
            c, esperaMs, QString(),
            [&] {
                for (const auto &[sql, chaves] : grupos_) {
                    // The pointer targets a string held in grupos_, which this const method never
                    // changes, so the catch below can still read it.
                    emCurso = &sql;
                    // One prepared statement per group, rebound and executed once for each key
                    // row.
                    db::Statement st(c, sql);
                    for (const QVariantList &chave : chaves) {
                        st.bindAll(chave);
                        st.Execute();
                    }
                }
            },
            true, aguardar);
    } catch (const EBloqueadoPorOutraEstacao &e) {
        // When the lock is met before any group has started, emCurso is still null and the
        // register name is left empty.
        throw EEnviadosBloqueados(emCurso ? cadastroDoEnviado(*emCurso) : QString(), e.textoDoBanco());
    }
}
