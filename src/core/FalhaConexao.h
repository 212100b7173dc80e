#pragma once
// Why a database could not be opened, told so that the accounting staff can
// act on it: what is missing or wrong and where the program looked, with the
// database engine's own text below it for whoever gives support. Every kind
// of failure to connect is told here, in one place.
#include "core/uAppException.h"

#include <optional>

namespace db {
class DbError;
}

// The message for a failed open of `banco` (the path that was tried);
// nothing when the failure is none of the known kinds, and the exception
// handler's general messages apply.
std::optional<MensagemErro> mensagemFalhaConexao(const db::DbError &erro, const QString &banco);
