/*
 * Turns values into the fields of a text record whose fields may hold no control character nor
 * '|', and gathers small helpers the forms share: check digits of taxpayer numbers, accent
 * stripping, dates, rounding, message boxes and an account-to-category lookup. Ret formats a text
 * by a type code, cleaning, cutting, zero-filling or parsing it. RetCampo reaches the same text
 * from a field's held value, skipping the text round-trip when it can, and RetInalterado tells a
 * caller when Ret would hand the value back unchanged. AgoraDaExecucao pins the clock that
 * depoisDeAgora reads.
 */
#include "core/Funcoes.h"
#include "components/EvCheck.h"

#include "platform/data/ClientDataSet.h"
#include "platform/db/Database.h"
#include "platform/text/Formats.h"
#include "platform/text/LocalClock.h"

#include <QAbstractButton>
#include <algorithm>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Length without outer whitespace; Ret uses it to decide whether a numeric text is cut to the
// field's width.
int trimmedLength(const QString &s)
{
    return int(s.trimmed().size());
}

// "N", "NDIR", "CPFSemPontos": zeros until the text (without its outer blanks)
// fills the width; never cut. The zeros go on the outside, so the blanks on
// that side become part of the text once the first zero is there: the
// count is worked out, not tried zero by zero.
QString zeroFill(const QString &s, int width, bool atEnd)
{
    // Finds the first and last characters that are not blank; the text between them is what is
    // compared with the width.
    const qsizetype n = s.size();
    qsizetype inicio = 0, fim = n;
    while (inicio < n && s.at(inicio).isSpace())
        ++inicio;
    while (fim > inicio && s.at(fim - 1).isSpace())
        --fim;
    // Already as wide as the field, blanks aside: returned untouched, blanks included, even when
    // longer than the width.
    if (fim - inicio >= width)
        return s;
    // With a zero on the outside, the text counts from that side to the
    // last (or first) character that is not blank; a text of blanks alone
    // counts nothing.
    const qsizetype base = fim == inicio ? 0 : (atEnd ? n - inicio : fim);
    // At least one zero once the trimmed text is short, even when blanks already reach the width:
    // "  12" to width 3 at the front gives "0  12". Example: " 12 " to width 5 at the front gives
    // base 3, since the leading blank now counts, then 2 zeros and "00 12 "; at the end, base 3
    // and " 12 00".
    const qsizetype zeros = std::max<qsizetype>(1, width - base);
    // Made in one piece: most fields of a line are numbers.
    QString r(n + zeros, Qt::Uninitialized);
    QChar *p = r.data();
    if (!atEnd) {
        std::fill_n(p, zeros, QLatin1Char('0'));
        p += zeros;
    }
    std::copy_n(s.constData(), n, p);
    if (atEnd)
        std::fill_n(p + n, zeros, QLatin1Char('0'));
    return r;
}

// "V", "Q", "Q_1": the exact value rounded to four places, then to the
// field's places, decimal point, zero-filled to the width, sign in front.
QString amount(const Decimal &x, int decimals, int width)
{
    // The four-place step comes first, so the value reaching the field's places is the one a
    // four-place text would show.
    Decimal r = x.scale() > 4 ? x.rescaled(4) : x;
    r = r.rescaled(decimals);
    const QString digitos = r.toString(QLatin1Char('.'));
    QStringView corpo(digitos);
    if (corpo.startsWith(QLatin1Char('-')))
        corpo = corpo.mid(1);
    // Too many digits to widen in place: the places missing are written.
    const qsizetype faltam = r.scale() < decimals ? decimals - r.scale() + (r.scale() == 0 ? 1 : 0) : 0;
    const qsizetype tamanho = corpo.size() + faltam;
    // The sign is taken from the value before any rescaling.
    const bool negative = x.isNegative();
    // The digits have no blanks: the zeros missing to the width, at once.
    // The sign takes the place of a filling zero; when the digits fill the
    // width it goes in front rather than over a digit.
    const qsizetype padded = std::max<qsizetype>(0, width - tamanho);
    // Example: -12.5 with 2 places and width 8: corpo "12.50" (5), padded 3, so the text is "-",
    // two zeros and "12.50", giving "-0012.50"; with width 5, padded is 0 and a sixth character
    // makes room for the sign, giving "-12.50".
    QString s(padded + tamanho + (negative && padded == 0 ? 1 : 0), Qt::Uninitialized);
    QChar *p = s.data();
    if (negative)
        *p++ = QLatin1Char('-');
    p = std::fill_n(p, negative && padded > 0 ? padded - 1 : padded, QLatin1Char('0'));
    p = std::copy_n(corpo.data(), corpo.size(), p);
    if (faltam > 0) {
        if (r.scale() == 0)
            *p++ = QLatin1Char('.');
        std::fill_n(p, decimals - r.scale(), QLatin1Char('0'));
    }
    return s;
}

// A text that StrToDecimal cannot read throws EConvertError rather than giving any value.
QString amount(const QString &c, int decimals, int width)
{
    const auto x = fmtbr::StrToDecimal(c);
    if (!x)
        throw EConvertError::invalidFloat(c);
    return amount(*x, decimals, width);
}

// A text that is not a date throws EConvertError, so a D or DSBarra field never silently comes out
// empty.
QDate readDate(const QString &valor)
{
    const auto d = fmtbr::StrToDate(valor);
    if (!d)
        throw EConvertError::invalidDate(valor);
    return *d;
}

// Blanks around the number are allowed; anything else that does not read as an int throws.
int strToInt(const QString &s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError::invalidInteger(s);
    return v;
}

// Each character found in `from` becomes the one at the same index in `to`, so both must be
// equally long; when `from` holds a character twice, its first place wins.
QString replaceChars(const QString &text, const QString &from, const QString &to)
{
    Q_ASSERT(from.size() == to.size());
    QString s = text;
    for (QChar &ch : s) {
        const qsizetype at = from.indexOf(ch);
        if (at >= 0)
            ch = to[at];
    }
    return s;
}

}  // namespace

// Each control character and '|' from `desde` onward becomes a blank in place, so the text keeps
// its length and every position stays put.
void limpaCampoLayout(QString &texto, qsizetype desde)
{
    for (qsizetype i = desde; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (c < 0x20 || c == u'|')
            texto[i] = QLatin1Char(' ');
    }
}

// By type code: S cuts and trims a text; N and NDIR zero-fill in front or at the end after points
// and commas go; CPFSemPontos does the same after its punctuation goes; D, DTRACO and DSBarra
// parse a date; V, Q and Q_1 write amounts with 2, 3 and 1 places; any other code gets only the
// CR-LF removal and the cut below.
QString Ret(const QString &Tipo, const QString &Valor, int Tamanho)
{
    // Negative sizes count as zero for the cuts; zeroFill gets Tamanho as given, and a negative
    // width there adds nothing.
    const int width = std::max(0, Tamanho);
    // A text first: most fields of a line are texts, most with nothing to
    // clean.
    const bool texto = Tipo == QLatin1String("S");
    // A text with nothing to clean gets the same result the slower path below would give, without
    // copying it first.
    if (texto &&
        std::none_of(Valor.begin(), Valor.end(), [](QChar ch) { return ch.unicode() < 0x20 || ch == QLatin1Char('|'); }))
        return Valor.left(width).trimmed();
    if (Tipo == QLatin1String("N") || Tipo == QLatin1String("NDIR")) {
        QString s = Valor;
        // Points and commas go before the filling: "1.234,5" to width 8 becomes "12345" and then
        // "00012345".
        s.remove(QLatin1Char('.')).remove(QLatin1Char(','));
        return zeroFill(s, Tamanho, Tipo == QLatin1String("NDIR"));
    }
    if (Tipo == QLatin1String("CPFSemPontos")) {
        QString s = Valor;
        s.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/')).remove(QLatin1Char(','));
        return zeroFill(s, Tamanho, false);
    }
    if (Tipo == QLatin1String("D"))
        return fmtbr::DateToStr(readDate(Valor));
    // A blank DTRACO gives an empty text instead of being parsed.
    if (Tipo == QLatin1String("DTRACO"))
        return Valor.trimmed().isEmpty() ? QString() : fmtbr::DateToIso(readDate(Valor));
    if (Tipo == QLatin1String("DSBarra"))
        return readDate(Valor).toString(QStringLiteral("ddMMyyyy"));

    QString c = Valor;
    // CR-LF pairs go for every remaining type; the contains check spares the search on most
    // values.
    if (c.contains(QLatin1Char('\r')))
        c.remove(QStringLiteral("\r\n"));
    if (texto) {
        // A lone line feed or carriage return would split the record over
        // two lines of the court's file.
        c.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        // Other control characters and '|' become blanks rather than going, and the cut then
        // counts the cleaned text.
        limpaCampoLayout(c);
        return c.left(width).trimmed();
    }
    // Cut to the width only when the trimmed text is shorter than the field; a longer one goes
    // whole to amount, which never cuts digits.
    if (trimmedLength(c) < Tamanho)
        c = c.left(width);
    if (Tipo == QLatin1String("V"))
        return amount(c, 2, Tamanho);
    if (Tipo == QLatin1String("Q"))
        return amount(c, 3, Tamanho);
    if (Tipo == QLatin1String("Q_1"))
        return amount(c, 1, Tamanho);
    return c;
}

// True only when Ret would return Valor itself: for N or NDIR, no point or comma and already as
// wide as the field once trimmed; for S, no control character nor '|', no blanks around and within
// the width. Every other code answers false, so the caller goes through Ret.
bool RetInalterado(const QString &Tipo, QStringView Valor, int Tamanho)
{
    const bool numero = Tipo == QLatin1String("N") || Tipo == QLatin1String("NDIR");
    if (!numero && Tipo != QLatin1String("S"))
        return false;
    for (const QChar c : Valor)
        if (numero ? (c == QLatin1Char('.') || c == QLatin1Char(',')) : (c.unicode() < 0x20 || c == QLatin1Char('|')))
            return false;
    const qsizetype limpo = Valor.trimmed().size();
    // A number already as wide as its field; a text that fits it, with no
    // blanks around.
    return numero ? limpo >= Tamanho : limpo == Valor.size() && Valor.size() <= std::max(0, Tamanho);
}

// Formats the field's held value as Ret would format its text, skipping the text round-trip for
// integers, decimals and dates; any other value, or one out of those ranges, goes through Ret.
QString RetCampo(const QString &Tipo, const TField &Campo, int Tamanho)
{
    const QVariant &v = Campo.valorLido();
    // A missing or null value formats as an empty text: Tamanho zeros for N, an empty text for S.
    if (!v.isValid() || v.isNull())
        return Ret(Tipo, QString(), Tamanho);
    // The type codes told apart by their first letters: a line has a score
    // of fields.
    const QChar t = Tipo.isEmpty() ? QChar() : Tipo.front();
    const qsizetype n = Tipo.size();
    const int id = v.typeId();
    // CPFSemPontos also starts with N but never matches here, since only a one-letter code or NDIR
    // is taken.
    if ((t == QLatin1Char('N') && (n == 1 || Tipo == QLatin1String("NDIR"))) &&
        (id == QMetaType::LongLong || id == QMetaType::Int)) {
        // Its text has no point nor comma to take out.
        const qlonglong x = id == QMetaType::LongLong ? *static_cast<const qlonglong *>(v.constData())
                                                      : *static_cast<const int *>(v.constData());
        // n != 1 means NDIR here, so its zeros go at the end; -5 to width 4 in front gives "00-5",
        // just as Ret would from the text "-5".
        return zeroFill(QString::number(x), Tamanho, n != 1);
    }
    // 2, 3 or 1 places for V, Q and Q_1, the codes amount handles; -1 leaves the rest to the later
    // branches.
    const int casas = t == QLatin1Char('V') && n == 1   ? 2
                      : t == QLatin1Char('Q') && n == 1 ? 3
                      : Tipo == QLatin1String("Q_1")    ? 1
                                                        : -1;
    if (casas >= 0 && v.userType() == qMetaTypeId<Decimal>()) {
        // The value its text reads back as: without the places its text
        // leaves out (the zeros at the end).
        Decimal x = *static_cast<const Decimal *>(v.constData());
        // Example: 12.500 held at scale 3 becomes 125 at scale 1, that is 12.5, before amount
        // writes it.
        while (x.scale() > 0 && x.units() % 10 == 0)
            x = Decimal(x.units() / 10, x.scale() - 1);
        // Its text has at most 19 digits, as a text must to be read.
        if (x.scale() >= 0 && x.scale() <= 18)
            return amount(x, casas, Tamanho);
    }
    // Length 6 with D first is tried as DTRACO below; DSBarra, seven letters long, goes through
    // Ret on its text.
    if (id == QMetaType::QDate && t == QLatin1Char('D') && (n == 1 || n == 6)) {
        const QDate d = *static_cast<const QDate *>(v.constData());
        // Its text is dd/mm/yyyy in these years alone.
        if (d.isValid() && d.year() >= 1 && d.year() <= 9999) {
            if (n == 1)
                return fmtbr::DateToStr(d);
            if (Tipo == QLatin1String("DTRACO"))
                return fmtbr::DateToIso(d);
        }
    }
    // A text column's value is its text: formatted as it is held.
    if (id == QMetaType::QString)
        return Ret(Tipo, *static_cast<const QString *>(v.constData()), Tamanho);
    // Any other type goes through the field's own text, so Ret parses what AsString writes.
    return Ret(Tipo, Campo.AsString(), Tamanho);
}

void uniShowMessage(const QString &Msg, ui::TMsgDlgType Tipo)
{
    ui::MessageDlg(Msg, Tipo, {ui::mbOK}, ui::mbOK);
}

ui::TModalResult uniPERGUNTA(const QString &Questao, ui::TMsgDlgType Tipo, ui::TMsgDlgButtons Botao,
                             ui::TMsgDlgBtn BotaoPadrao)
{
    return ui::MessageDlg(Questao, Tipo, Botao, BotaoPadrao);
}

QString Pulo()
{
    return QStringLiteral("\r");
}

namespace {
// The first `n` digits of a taxpayer number, punctuation and blanks passed
// over; false when it has fewer (the check runs for every person of the
// register, so no text is made for it).
template <int n>
bool primeirosDigitos(const QString &num, int (&d)[n])
{
    // Stops at the nth digit, so whatever follows, more digits included, is never looked at:
    // "123.456.789-09 x" yields its 11 digits.
    int k = 0;
    for (const QChar ch : num) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            d[k++] = ch.unicode() - '0';
            if (k == n)
                return true;
        }
    }
    return false;
}
}  // namespace

// The two check digits computed from the first nine must equal the tenth and eleventh digits;
// fewer than 11 digits is false.
bool cpf(const QString &num)
{
    int d[11];
    if (!primeirosDigitos(num, d))
        return false;
    int base[9];
    std::copy(d, d + 9, base);
    const auto dv = digitosVerificadoresCpf(base);
    return dv[0] == d[9] && dv[1] == d[10];
}

// The two check digits computed from the first twelve must equal the thirteenth and fourteenth;
// fewer than 14 digits is false.
bool cgc(const QString &num)
{
    int d[14];
    if (!primeirosDigitos(num, d))
        return false;
    int base[12];
    std::copy(d, d + 12, base);
    const auto dv = digitosVerificadoresCnpj(base);
    return dv[0] == d[12] && dv[1] == d[13];
}

// Keeps the ASCII digits alone, in order; every other character, other scripts' digits included,
// is dropped.
QString peganumero(const QString &x)
{
    QString r;
    for (QChar ch : x)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            r.append(ch);
    return r;
}

QString TiraEnter(const QString &sTexto)
{
    QString s = sTexto;
    return s.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

// Only the plain space becomes an underscore; tabs and other blanks stay.
QString DEVOLVECOMTRACO(const QString &FRASE)
{
    QString s = FRASE;
    return s.replace(QLatin1Char(' '), QLatin1Char('_'));
}

// Keep both strings the same length when editing them: replaceChars pairs their characters by
// position and asserts equal sizes.
QString SemAcentos(const QString &Str)
{
    static const QString from = QStringLiteral(u"*?!@&àâãáêéíôõóûúüçÀÂÃÁÊÉÍÔÕÓÛÚÜÇº°ª#$%´¨^~`\"'");
    static const QString to = QStringLiteral(u"    EaaaaeeiooouuucAAAAEEIOOOUUUCooa          ");
    return replaceChars(Str, from, to);
}

// Only letters with marks are listed, so unlike SemAcentos this leaves every symbol as it is.
QString TIRA_ACENTO(const QString &Texto)
{
    static const QString from =
        QStringLiteral(u"áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ");
    static const QString to =
        QStringLiteral(u"aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY");
    return replaceChars(Texto, from, to);
}

// Quotes, slashes, carriage returns and hyphens go first; the one pass of the blank replacement
// halves runs of blanks, so four become two, not one; accents then go, ASCII lower-case letters
// become upper-case and the ends are trimmed.
QString TIRACARACTER(const QString &valor)
{
    QString s = valor;
    for (QChar ch : {QLatin1Char('\''), QLatin1Char('"'), QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char('\r'),
                     QLatin1Char('-')})
        s.remove(ch);
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    s = TIRA_ACENTO(s);
    for (QChar &ch : s)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 'a' + 'A');
    return s.trimmed();
}

// True when any ASCII letter or blank remains after SemAcentos, so an accented letter counts;
// since SemAcentos turns some symbols into blanks, "123#" counts too.
bool IsCarac(const QString &Palavra)
{
    const QString s = SemAcentos(Palavra);
    return std::any_of(s.begin(), s.end(), [](QChar ch) {
        return (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) || (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
               || ch == QLatin1Char(' ');
    });
}

// Only the plain space counts: an empty text is empty, a text holding a tab is not.
bool Empty(const QString &InString)
{
    return std::all_of(InString.begin(), InString.end(), [](QChar ch) { return ch == QLatin1Char(' '); });
}

// The trimmed text is matched against the forms an unset date takes, day first and month first,
// with dots, slashes or no separator.
bool DATAVAZIA(const QString &DT)
{
    static const QStringList empties = {
        QStringLiteral("/  /"),       QStringLiteral("30.12.1899"), QStringLiteral("12.30.1899"),
        QStringLiteral("30/12/1899"), QStringLiteral("12/30/1899"), QStringLiteral("30121899"),
        QStringLiteral("12301899"),   QStringLiteral("00/00/0000"), QStringLiteral("00.00.0000"),
        QStringLiteral("00000000"),   QStringLiteral("//"),         QString()};
    const QString t = DT.trimmed();
    return t.isEmpty() || empties.contains(t);
}

namespace {
// The pinned time, empty unless an AgoraDaExecucao is alive; a function-local static, so it exists
// before its first use.
std::optional<LocalStamp> &agoraFixo()
{
    static std::optional<LocalStamp> agora;
    return agora;
}
}  // namespace

// Saves the pin in force and sets its own, so pins nest: the newest is read and each destructor
// restores the one before it, which holds only when pins end in reverse order of creation.
AgoraDaExecucao::AgoraDaExecucao(const LocalStamp &agora) : anterior_(agoraFixo())
{
    agoraFixo() = agora;
}

AgoraDaExecucao::~AgoraDaExecucao()
{
    agoraFixo() = anterior_;
}

// Compares with the pinned time or, without a pin, the local time now; a date-time value compares
// with its time, any other field as midnight of its date.
bool depoisDeAgora(const TField &data)
{
    const LocalStamp agora = agoraFixo() ? *agoraFixo() : localNow();
    const QVariant v = data.Value();
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        return isAfter(dt.date(), dt.time(), agora);
    }
    return isAfter(data.AsDate(), QTime(0, 0), agora);
}

// Both texts are parsed before the switch, so a bad year throws for any month; a month outside 1
// to 12 gives an empty text.
QString PegaDia(const QString &mes, const QString &ano)
{
    const int m = strToInt(mes);
    const int a = strToInt(ano);
    switch (m) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return QStringLiteral("31");
    case 4: case 6: case 9: case 11:
        return QStringLiteral("30");
    case 2:
        return AnoBiSexto(a) ? QStringLiteral("29") : QStringLiteral("28");
    default:
        return QString();
    }
}

// 1900 is not a leap year, 2000 is.
bool AnoBiSexto(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// NaN and the infinities throw EConvertError rather than rounding.
double arredonda(double valor, int decimal)
{
    if (std::isnan(valor))
        throw EConvertError::invalidFloat(QStringLiteral("NAN"));
    if (std::isinf(valor))
        throw EConvertError::invalidFloat(valor > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    // Beyond 15 significant digits a double shows no decimals to round.
    if (std::fabs(valor) >= 1e15)
        return valor;
    // Through the decimal the number shows, so 2.675 (2.67499999... in
    // binary) rounds as the user sees it.
    return arredonda(Decimal::fromDouble(valor, 18), decimal).toDouble();
}

// Places are clamped to 0 to 18; a value with fewer places than asked is returned as it is, never
// widened: 1.5 to 2 places stays 1.5.
Decimal arredonda(const Decimal &valor, int decimal)
{
    decimal = std::clamp(decimal, 0, 18);
    return valor.scale() > decimal ? valor.rescaled(decimal) : valor;
}

// Four dot-separated parts, each from a build-time macro.
QString GetBuildInfo()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(ORV_VERSION_MAJOR)
        .arg(ORV_VERSION_MINOR)
        .arg(ORV_VERSION_PATCH)
        .arg(ORV_VERSION_TWEAK);
}

// Builds an SQL condition from parts separated by ';', each matched case-insensitively with LIKE
// and joined by AND: the first must start the field, later ones may appear anywhere. All parts but
// the last are trimmed, so a blank around the last one stays in its pattern. Example: NOME with
// "jo;silva" gives " (Upper(NOME) like 'JO%') AND  (Upper(NOME) like '%SILVA%')"; an empty VALOR
// gives the single pattern '%'.
QString PESQUISA(const QString &CAMPO, const QString &VALOR)
{
    QStringList parts = VALOR.split(QLatin1Char(';'));
    for (int i = 0; i + 1 < parts.size(); ++i)
        parts[i] = parts[i].trimmed();
    QString result;
    for (int i = 0; i < parts.size(); ++i) {
        const QString pattern = (i == 0 ? QString() : QStringLiteral("%")) + parts[i].toUpper() + QStringLiteral("%");
        if (i > 0)
            result += QStringLiteral(" AND ");
        // The quoting doubles a quote inside the part ("D'ÁGUA").
        result += QStringLiteral(" (Upper(") + CAMPO + QStringLiteral(") like ") + db::QuotedStr(pattern)
                  + QStringLiteral(")");
    }
    return result;
}

// True only when the first row's first column reads exactly "S"; no rows gives false.
bool GET_NOVO_ADIANTAMENTO(db::Connection &conn)
{
    const db::ResultTable t = db::selectAll(conn, QStringLiteral("SELECT VALOR FROM GETNOVOADIANTAMENTO "));
    return !t.rows.empty() && t.rows.front().front().toString() == QLatin1String("S");
}

// Looks an account code up in a table built once, on the first call; an unknown code gives an
// empty text, and two pairs of account and T take a category other than the table's.
QString Retorna_TipoCategoriaBem(const QString &C, int T)
{
    static const QHash<QString, QString> table = [] {
        static const struct {
            const char *account;
            int category;
        } rows[] = {
            {"1231105050000000000", 1},  {"1231101010000000000", 2},  {"1231101020000000000", 3},
            {"1231101030000000000", 4},  {"1231101040000000000", 5},  {"1231103010000000000", 6},
            {"1231109000000000000", 7},  {"1231104020000000000", 8},  {"1231104030000000000", 9},
            {"1231105060000000000", 10}, {"1231101190000000000", 11}, {"1231101050000000000", 12},
            {"1231104040000000000", 13}, {"1231101060000000000", 14}, {"1231101070000000000", 15},
            {"1231101080000000000", 16}, {"1231104050000000000", 17}, {"1231101990000000000", 18},
            {"1231102010000000000", 19}, {"1231103020000000000", 20}, {"1231101090000000000", 21},
            {"1231101210000000000", 22}, {"1231101200000000000", 23}, {"1231103030000000000", 24},
            {"1231104060000000000", 25}, {"1231110000000000000", 26}, {"1231105010000000000", 27},
            {"1231105020000000000", 28}, {"1231199990000000000", 29}, {"1231105030000000000", 30},
            {"1231101150000000000", 33}, {"1231101120000000000", 34}, {"1231101160000000000", 35},
            {"1231101130000000000", 36}, {"1231101170000000000", 38}, {"1231104010000000000", 39},
            {"1231101220000000000", 39}, {"1231104990000000000", 39}, {"1232101030000000000", 40},
            {"1232104030000000000", 40}, {"1232101010000000000", 41}, {"1232104010000000000", 41},
            {"1241100000000000000", 42}, {"1242101000000000000", 43}, {"1242103000000000000", 43},
            {"1242104000000000000", 43}, {"1242199000000000000", 43}, {"1232105020000000000", 44},
            {"1232105010000000000", 45}, {"1232105040000000000", 46}, {"1232105990000000000", 47},
            {"1232101130000000000", 48}, {"1232104130000000000", 48}, {"1232101990000000000", 49},
            {"1232104990000000000", 50},
        };
        QHash<QString, QString> h;
        for (const auto &r : rows)
            h.insert(QLatin1String(r.account), QString::number(r.category));
        return h;
    }();
    const auto it = table.constFind(C);
    if (it == table.constEnd())
        return QString();
    // These overrides reach only codes in the table, since an unknown code has already returned.
    if (C == QLatin1String("1231199990000000000") && T == 636)
        return QStringLiteral("39");
    if (C == QLatin1String("1231101190000000000") && T == 634)
        return QStringLiteral("37");
    return *it;
}

// Only CHECKBOX with PEGA_CHECKED returns a value; every other case, an unknown kind or operation
// or a widget of another class included, returns an invalid QVariant.
QVariant GerenciaObjeto(const QString &TIPO, const QString &OP, QObject *OBJETO, const QVariant &X)
{
    if (!OBJETO)
        return {};
    if (TIPO == QLatin1String("CHECKBOX")) {
        auto *cb = qobject_cast<QAbstractButton *>(OBJETO);
        if (!cb)
            return {};
        if (OP == QLatin1String("PEGA_CHECKED"))
            return cb->isChecked();
        if (OP == QLatin1String("MARCAR"))
            cb->setChecked(X.toBool());
    } else if (TIPO == QLatin1String("MEMO")) {
        auto *plano = qobject_cast<QPlainTextEdit *>(OBJETO);
        auto *rico = qobject_cast<QTextEdit *>(OBJETO);
        // A QPlainTextEdit is tried before a QTextEdit, and ADD puts X in as a new paragraph.
        if (OP == QLatin1String("ADD")) {
            if (plano)
                plano->appendPlainText(X.toString());
            else if (rico)
                rico->append(X.toString());
        } else if (OP == QLatin1String("LIMPAR")) {
            if (plano)
                plano->clear();
            else if (rico)
                rico->clear();
        }
    } else if (TIPO == QLatin1String("LABEL") && OP == QLatin1String("ATRIBUIR")) {
        if (auto *l = qobject_cast<QLabel *>(OBJETO))
            l->setText(X.toString());
    }
    return {};
}

// Texts kept as they are, stray blanks included; each item starts with the month's two digits.
const QStringList &ItensMesReferencia()
{
    static const QStringList itens = {
        QStringLiteral("01 - Janeiro "),  QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março "),
        QStringLiteral("04 - Abril"),     QStringLiteral("05 - Maio "),     QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho "),    QStringLiteral("08 -  Agosto"),   QStringLiteral("09 - Setembro "),
        QStringLiteral("10 - Outubro "),  QStringLiteral("11 - Novembro "), QStringLiteral("12 - Dezembro")};
    return itens;
}

// Not empty after trimming and made of ASCII digits alone: blanks around are allowed, blanks
// inside are not.
bool CodigoTCENumerico(const QString &codigo)
{
    const QString c = codigo.trimmed();
    return !c.isEmpty() && std::all_of(c.cbegin(), c.cend(), [](QChar ch) {
        return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    });
}

// The entity's name and its code, both trimmed, the code in quotes, then a second line on where to
// correct it.
QString textoCodigoTCENaoNumerico(const QString &nome, const QString &codigo)
{
    return QStringLiteral("O código do TCE da entidade ") + nome.trimmed() + QStringLiteral(" (\"") + codigo.trimmed() +
           QStringLiteral("\") não é um número: o código deve ter apenas dígitos.") + QLatin1Char('\r') +
           QStringLiteral(" Corrija em Parâmetros, Config. da Entidade!");
}

// The name goes in untrimmed, unlike in textoCodigoTCENaoNumerico.
void AvisoEntidadeSemCodigoTCE(const QString &nome)
{
    ui::messageBox(QStringLiteral("Atenção"),
                   QStringLiteral("A entidade ") + nome +
                       QStringLiteral(" não possui código do TCE informado em seu cadastro. ") + QLatin1Char('\r') +
                       QStringLiteral(" Verifique em Parâmetros, Config. da Entidade!"),
                   ui::Icon::Warning);
}
