#include "export/Enviados.h"

#include "core/Concorrencia.h"
#include "platform/db/Database.h"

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

void ColetorEnviados::aplica(db::Connection &c, int esperaMs, const std::function<void()> &aguardar) const
{
    try {
        escreveSemEsperar(
            c, esperaMs, QString(),
            [&] {
                for (const auto &[sql, chaves] : grupos_) {
                    db::Statement st(c, sql);
                    for (const QVariantList &chave : chaves) {
                        st.bindAll(chave);
                        st.Execute();
                    }
                }
            },
            true, aguardar);
    } catch (const EBloqueadoPorOutraEstacao &e) {
        throw EEnviadosBloqueados(e.textoDoBanco());
    }
}
