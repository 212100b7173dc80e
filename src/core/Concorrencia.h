#pragma once
// Several stations on one database. A write that another station's
// transaction holds up never waits on the lock on the window's thread: it is
// tried again, the window answering between attempts, for a bounded time;
// then the user is told in Portuguese what is held, and nothing of the
// attempt stays. Runs that must not overlap (two runs of one entity, a run
// and the sequence update of that entity, two runs that send the registers
// shared by every entity) hold a row of ORVANDEL_GERACAO in a transaction
// they never commit.
#include "platform/text/Errors.h"

#include <QString>
#include <functional>
#include <memory>

namespace db {
class Connection;
class DbError;
}  // namespace db

// Whether a database error is another transaction holding the row: a lock
// conflict, a deadlock, an update conflict.
bool erroDeBloqueio(long long codigo, const QString &mensagem);
// Whether it is a key another transaction has just written.
bool erroDeChaveDuplicada(const db::DbError &e);

// Another station holds what a write of this station needs. The message
// names what is held; the engine's text of the last attempt is kept for
// support.
class EBloqueadoPorOutraEstacao : public EAppError {
public:
    EBloqueadoPorOutraEstacao(const QString &mensagem, const QString &textoDoBanco)
        : EAppError(mensagem), textoDoBanco_(textoDoBanco)
    {
    }
    const QString &textoDoBanco() const { return textoDoBanco_; }

private:
    QString textoDoBanco_;
};

// "<oQue> está(ão) sendo alterado(s) por outra estação ...": the message of
// a write held up by another station.
QString textoBloqueio(const QString &oQue);

// Between two attempts: lets the window answer (a click on Cancel, a
// repaint) for a short while.
void aguardaOutraEstacao();

// Runs `trabalho` in a transaction of its own on `c` that does not wait on
// locks. A row held by another station (a lock error from the database,
// or `trabalho` saying so by throwing a db::DbError of such a code) rolls
// the attempt back and tries again, `aguardar` between attempts, until
// `esperaMs` have passed; then EBloqueadoPorOutraEstacao with `mensagem`.
// Any other error rolls back and goes on. On success the transaction is
// committed, or left open for the caller when `deixaAberta`.
void escreveSemEsperar(db::Connection &c, int esperaMs, const QString &mensagem, const std::function<void()> &trabalho,
                       bool deixaAberta = false, const std::function<void()> &aguardar = aguardaOutraEstacao);

// What ORVANDEL_GERACAO's rows stand for: an entity's code (TABEMPRESA's
// EMPRESA) for its runs and its sequence update; the reserved keys below
// for what is not one entity's.
// The runs that send the registers every entity shares (laws and acts, the
// chart of accounts, the creditors' accounts).
inline constexpr int kReservaRegistrosComuns = -1;
// The sequence ledger's refresh: it inserts a missing month only while
// holding this key, since the ledger has no key of its own that would
// refuse a month written twice by two stations.
inline constexpr int kReservaLedger = -2;

// A hold on one row of ORVANDEL_GERACAO: an attachment of its own whose
// transaction keeps the row and is never committed, so the hold goes with
// the holder's end, or with its connection when the program dies.
class ReservaGeracao {
public:
    ReservaGeracao();
    ~ReservaGeracao();
    ReservaGeracao(const ReservaGeracao &) = delete;
    ReservaGeracao &operator=(const ReservaGeracao &) = delete;

    // Takes the row `chave` on `principal`'s database, waiting for another
    // holder up to `esperaMs` with the window answering; false when it was
    // not free by then, or when `parar` said so while waiting.
    bool reserva(db::Connection &principal, int chave, int esperaMs, const std::function<bool()> &parar = {});
    void libera();
    bool ativa() const { return conexao_ != nullptr; }

private:
    std::unique_ptr<db::Connection> conexao_;
};
