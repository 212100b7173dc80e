#pragma once
// Failure to read a text as a number or a date. The messages are the
// Brazilian texts of the platform the program was designed on ("'x' não é
// uma data válida"); the global exception handler recognises them and the
// dataset layer raises the same texts.
#include <QString>
#include <stdexcept>

namespace conversao {
// The message for a text that is not a value of the given kind.
inline QString inteiroInvalido(const QString &text)
{
    return QStringLiteral("'%1' não é um valor inteiro válido").arg(text);
}
inline QString decimalInvalido(const QString &text)
{
    return QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(text);
}
inline QString dataInvalida(const QString &text)
{
    return QStringLiteral("'%1' não é uma data válida").arg(text);
}
inline QString horaInvalida(const QString &text)
{
    return QStringLiteral("'%1' não é uma hora válida").arg(text);
}
inline QString dataHoraInvalida(const QString &text)
{
    return QStringLiteral("'%1' não é uma data e hora válida").arg(text);
}
inline QString logicoInvalido(const QString &text)
{
    return QStringLiteral("'%1' não é um valor lógico válido").arg(text);
}
// What a message about a date or a decimal number contains, whichever of the
// two the text was.
inline constexpr const char *kFraseData = "uma data válida";
inline constexpr const char *kFraseDecimal = "valor de ponto flutuante válido";
}  // namespace conversao

class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

    static EConvertError invalidFloat(const QString &text) { return EConvertError(conversao::decimalInvalido(text)); }
    static EConvertError invalidInteger(const QString &text) { return EConvertError(conversao::inteiroInvalido(text)); }
    static EConvertError invalidDate(const QString &text) { return EConvertError(conversao::dataInvalida(text)); }

private:
    QString message_;
};
