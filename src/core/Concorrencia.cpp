#include "core/Concorrencia.h"

#include "platform/db/Database.h"
#include "platform/db/OpenTransactions.h"
#include "platform/ui/Dialogs.h"

#include <QElapsedTimer>
#include <QThread>

bool erroDeBloqueio(long long codigo, const QString &mensagem)
{
    // A refusal of a dataset's write carries the code and text alone; the
    // database error knows which of them mean another transaction's hold.
    return db::DbError(codigo, 0, mensagem).isLockConflict();
}

bool erroDeChaveDuplicada(const db::DbError &e)
{
    // violation of PRIMARY or UNIQUE KEY constraint
    return e.hasCode(335544665) || e.hasCode(335544349);
}

QString textoBloqueio(const QString &oQue)
{
    return oQue + QStringLiteral(" está sendo alterado por outra estação (outro usuário gerando, atualizando ou "
                                 "editando os mesmos registros). Aguarde a outra estação terminar e tente novamente.");
}

void aguardaOutraEstacao()
{
    // Short naps with the window answering in between: a click on Cancel
    // or a repaint never waits more than a nap.
    QElapsedTimer t;
    t.start();
    do {
        ui::processMessages();
        QThread::msleep(20);
    } while (!t.hasExpired(100));
}

void escreveSemEsperar(db::Connection &c, int esperaMs, const QString &mensagem, const std::function<void()> &trabalho,
                       bool deixaAberta, const std::function<void()> &aguardar)
{
    c.ensureConnected();
    // The attempt owns its transaction: one of the caller's would be undone
    // with it.
    if (c.InTransaction())
        throw db::DbError(0, 0, QStringLiteral("Transaction already active"));
    auto desfaz = [&c] {
        if (!c.InTransaction())
            return;
        try {
            c.Rollback();
        } catch (const db::DbError &) {
            // the transaction is gone either way
        }
    };
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        // Never waits on a lock: a station that holds a row would freeze
        // the window with Cancel dead. The attempt is made again instead.
        c.StartTransaction(false);
        try {
            trabalho();
            if (!deixaAberta)
                c.Commit();
            return;
        } catch (const db::DbError &e) {
            desfaz();
            if (!erroDeBloqueio(e.errorCode(), e.message()))
                throw;
            if (relogio.elapsed() >= esperaMs)
                throw EBloqueadoPorOutraEstacao(mensagem, e.message());
        } catch (...) {
            desfaz();
            throw;
        }
        if (aguardar)
            aguardar();
    }
}

ReservaGeracao::ReservaGeracao() = default;

ReservaGeracao::~ReservaGeracao() = default;

bool ReservaGeracao::reserva(db::Connection &principal, int chave, int esperaMs, const std::function<bool()> &parar)
{
    libera();
    principal.ensureConnected();
    auto conexao = std::make_unique<db::Connection>(principal.DatabaseName, principal.Settings);
    // Held for the whole run on purpose, boxes included: it keeps only the
    // run's own row of ORVANDEL_GERACAO.
    db::holdsAcrossDialogs(*conexao);
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        // Never waits on the lock itself, so the window stays responsive
        // while the other station's run goes on.
        conexao->StartTransaction(false);
        try {
            conexao->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO ORVANDEL_GERACAO (EMPRESA) VALUES (?) MATCHING (EMPRESA)"),
                             {chave});
            conexao_ = std::move(conexao);
            return true;
        } catch (const db::DbError &e) {
            try {
                conexao->Rollback();
            } catch (const db::DbError &) {
            }
            // Held by another station's transaction: a lock conflict, or the
            // key of a row it inserted and has not committed.
            if (!erroDeBloqueio(e.errorCode(), e.message()) && !erroDeChaveDuplicada(e))
                throw;
        }
        if (relogio.elapsed() >= esperaMs)
            return false;
        aguardaOutraEstacao();
        if (parar && parar())
            return false;
    }
}

void ReservaGeracao::libera()
{
    // The row was never committed: closing the attachment rolls it back.
    conexao_.reset();
}
