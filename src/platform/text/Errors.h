#pragma once
// The program's own failures, each with a text of a fixed form that the
// global exception handler recognises and turns into a Portuguese message.
#include <QString>
#include <stdexcept>

// Base of our exceptions that carry a user-facing text.
class EAppError : public std::runtime_error {
public:
    explicit EAppError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// A text that is not a valid number or date: EConvertError.
#include "platform/text/ConvertError.h"

// A file or folder operation that failed ("Não é possível criar o diretório: ...").
class EInOutError : public EAppError {
public:
    using EAppError::EAppError;
};
