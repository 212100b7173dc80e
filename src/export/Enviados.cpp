#include "export/Enviados.h"

#include "platform/db/Database.h"
#include "platform/text/Errors.h"

#include <QElapsedTimer>

void ColetorEnviados::adiciona(const QString &sql, std::vector<QVariantList> chaves)
{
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

bool erroDeBloqueio(long long codigo, const QString &mensagem)
{
    // lock conflict on no wait transaction, deadlock, update conflicts with
    // concurrent update, concurrent transaction number is ...
    switch (codigo) {
    case 335544345:
    case 335544336:
    case 335544451:
    case 335544878:
        return true;
    default:
        return mensagem.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive) ||
               mensagem.contains(QLatin1String("update conflicts"), Qt::CaseInsensitive);
    }
}

void ColetorEnviados::aplica(db::Connection &c, int esperaMs, const std::function<void()> &aguardar) const
{
    c.ensureConnected();
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        // Never waits on a lock: a station that holds a row would freeze
        // the window with Cancel dead. The attempt is made again instead.
        c.StartTransaction(false);
        try {
            for (const auto &[sql, chaves] : grupos_) {
                db::Statement st(c, sql);
                for (const QVariantList &chave : chaves) {
                    st.bindAll(chave);
                    st.Execute();
                }
            }
            return;
        } catch (const db::DbError &e) {
            try {
                c.Rollback();
            } catch (const db::DbError &) {
                // the transaction is gone either way
            }
            if (!erroDeBloqueio(e.errorCode(), e.message()))
                throw;
            if (relogio.elapsed() >= esperaMs)
                throw EEnviadosBloqueados(e.message());
        } catch (...) {
            try {
                c.Rollback();
            } catch (const db::DbError &) {
            }
            throw;
        }
        if (aguardar)
            aguardar();
    }
}
