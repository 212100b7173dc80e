#pragma once
// Failure to read a text as a number or a date. The message has a fixed
// English form ("'x' is not a valid date"), which the global exception
// handler recognises and translates.
#include <QString>
#include <stdexcept>

class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

    static EConvertError invalidFloat(const QString &text)
    {
        return EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }
    static EConvertError invalidInteger(const QString &text)
    {
        return EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
    static EConvertError invalidDate(const QString &text)
    {
        return EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    }

private:
    QString message_;
};
