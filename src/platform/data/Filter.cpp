// Filter expressions of the client dataset: comparisons of fields with
// quoted texts and numbers (=, <>, <, >, <=, >=), LIKE with "%" and "_",
// IS [NOT] NULL, UPPER/LOWER/TRIM, joined by AND, OR, NOT and parentheses.
// A literal compared with a field is read as that field's type, so
// "EMPRESA = '001'" and "EMPRESA = 001" find the integer 1. A null field
// satisfies no comparison, only IS NULL.
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetRow.h"
#include "platform/data/TextOrder.h"

#include <QRegularExpression>

// A node of a parsed filter; each node owns its children. `op` is set only on a Compare node, and
// `text` only on Field, Text and Number nodes.
struct FilterNode {
    enum Kind { Or, And, Not, Compare, Like, IsNull, Field, Text, Number, Null, Upper, Lower, Trim } kind;
    QString op;    // of a comparison
    QString text;  // field name or literal as written
    std::vector<std::unique_ptr<FilterNode>> args;
};

namespace {

// Always throws a DatasetError whose message holds the whole expression.
[[noreturn]] void syntaxError(const QString &expr, const QString &what)
{
    throw DatasetError(QStringLiteral("Filter expression incorrectly formed: %1 in \"%2\"").arg(what, expr));
}

// Recursive descent with one token of lookahead in tok_ and val_. From loosest to tightest the
// levels are OR, AND, NOT, then a single comparison, LIKE or IS NULL.
class Parser {
public:
    explicit Parser(const QString &text) : s_(text) {}

    // All of the text must be used: "A = 1 B" parses "A = 1" and then throws at 'B'.
    std::unique_ptr<FilterNode> parse()
    {
        next();
        auto e = orExpr();
        if (tok_ != End)
            syntaxError(s_, QStringLiteral("unexpected '%1'").arg(val_));
        return e;
    }

private:
    enum Tok { End, Name, Str, Num, Op, LParen, RParen, Comma };

    void next()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
        val_.clear();
        if (pos_ >= s_.size()) {
            tok_ = End;
            return;
        }
        const QChar c = s_[pos_];
        // Texts take single or double quotes, and a doubled quote stands for one: 'O''Brien' gives
        // O'Brien.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++pos_;
            for (;;) {
                if (pos_ >= s_.size())
                    syntaxError(s_, QStringLiteral("unterminated text"));
                if (s_[pos_] == c) {
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == c) {  // doubled quote
                        val_ += c;
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                val_ += s_[pos_++];
            }
            tok_ = Str;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = s_.indexOf(QLatin1Char(']'), pos_);
            if (end < 0)
                syntaxError(s_, QStringLiteral("missing ']'"));
            val_ = s_.mid(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
            tok_ = Name;
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && pos_ + 1 < s_.size() &&
                                   s_[pos_ + 1].isDigit())) {
            val_ += s_[pos_++];
            while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == QLatin1Char('.')))
                val_ += s_[pos_++];
            tok_ = Num;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == QLatin1Char('_') ||
                                        s_[pos_] == QLatin1Char('$')))
                val_ += s_[pos_++];
            tok_ = Name;
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',')) {
            tok_ = c == QLatin1Char('(') ? LParen : c == QLatin1Char(')') ? RParen : Comma;
            val_ = c;
            ++pos_;
        } else {
            // Two-character operators are tried before one-character ones so that "<=" is not read
            // as "<"; "!=" is stored as "<>".
            static const QStringList ops = {"<>", "<=", ">=", "!=", "=", "<", ">"};
            for (const QString &o : ops)
                if (s_.mid(pos_, o.size()) == o) {
                    val_ = o == QLatin1String("!=") ? QStringLiteral("<>") : o;
                    pos_ += o.size();
                    tok_ = Op;
                    return;
                }
            syntaxError(s_, QStringLiteral("unexpected '%1'").arg(c));
        }
    }

    // Keywords are ordinary Name tokens, compared ignoring case.
    bool keyword(const char *k) const { return tok_ == Name && val_.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; }

    static std::unique_ptr<FilterNode> node(FilterNode::Kind k)
    {
        auto n = std::make_unique<FilterNode>();
        n->kind = k;
        return n;
    }

    // Left-associative: "A OR B OR C" becomes Or(Or(A, B), C).
    std::unique_ptr<FilterNode> orExpr()
    {
        auto left = andExpr();
        while (keyword("OR")) {
            next();
            auto n = node(FilterNode::Or);
            n->args.push_back(std::move(left));
            n->args.push_back(andExpr());
            left = std::move(n);
        }
        return left;
    }

    std::unique_ptr<FilterNode> andExpr()
    {
        auto left = notExpr();
        while (keyword("AND")) {
            next();
            auto n = node(FilterNode::And);
            n->args.push_back(std::move(left));
            n->args.push_back(notExpr());
            left = std::move(n);
        }
        return left;
    }

    // NOT binds tighter than AND: "NOT A AND B" becomes And(Not(A), B), and NOT NOT A nests.
    std::unique_ptr<FilterNode> notExpr()
    {
        if (keyword("NOT")) {
            next();
            auto n = node(FilterNode::Not);
            n->args.push_back(notExpr());
            return n;
        }
        return comparison();
    }

    // Allows one operator only; in "A = 1 = 2" the second '=' is left over and parse throws.
    std::unique_ptr<FilterNode> comparison()
    {
        auto left = operand();
        if (tok_ == Op) {
            auto n = node(FilterNode::Compare);
            n->op = val_;
            next();
            n->args.push_back(std::move(left));
            n->args.push_back(operand());
            return n;
        }
        // NOT LIKE and IS NOT NULL are built as a Not node over the plain form.
        bool negate = false;
        if (keyword("NOT")) {
            negate = true;
            next();
            if (!keyword("LIKE"))
                syntaxError(s_, QStringLiteral("LIKE expected after NOT"));
        }
        if (keyword("LIKE")) {
            next();
            auto n = node(FilterNode::Like);
            n->args.push_back(std::move(left));
            n->args.push_back(operand());
            if (!negate)
                return n;
            auto neg = node(FilterNode::Not);
            neg->args.push_back(std::move(n));
            return neg;
        }
        if (keyword("IS")) {
            next();
            bool isNot = false;
            if (keyword("NOT")) {
                isNot = true;
                next();
            }
            if (!keyword("NULL"))
                syntaxError(s_, QStringLiteral("NULL expected after IS"));
            next();
            auto n = node(FilterNode::IsNull);
            n->args.push_back(std::move(left));
            if (!isNot)
                return n;
            auto neg = node(FilterNode::Not);
            neg->args.push_back(std::move(n));
            return neg;
        }
        // A lone operand is used as a boolean: test accepts it when it is not null and converts to
        // true.
        return left;  // a lone operand: a boolean field
    }

    std::unique_ptr<FilterNode> operand()
    {
        if (tok_ == LParen) {
            next();
            auto e = orExpr();
            if (tok_ != RParen)
                syntaxError(s_, QStringLiteral("missing ')'"));
            next();
            return e;
        }
        if (tok_ == Str || tok_ == Num) {
            auto n = node(tok_ == Str ? FilterNode::Text : FilterNode::Number);
            n->text = val_;
            next();
            return n;
        }
        if (tok_ != Name)
            syntaxError(s_, val_.isEmpty() ? QStringLiteral("unexpected end") : QStringLiteral("unexpected '%1'").arg(val_));
        const QString name = val_;
        next();
        if (name.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
            return node(FilterNode::Null);
        // Only UPPER, LOWER and TRIM are known, each with a single argument, so "UPPER(A, B)"
        // throws at the comma as a missing ')'.
        if (tok_ == LParen) {
            FilterNode::Kind k;
            if (name.compare(QLatin1String("UPPER"), Qt::CaseInsensitive) == 0)
                k = FilterNode::Upper;
            else if (name.compare(QLatin1String("LOWER"), Qt::CaseInsensitive) == 0)
                k = FilterNode::Lower;
            else if (name.compare(QLatin1String("TRIM"), Qt::CaseInsensitive) == 0)
                k = FilterNode::Trim;
            else
                syntaxError(s_, QStringLiteral("unknown function '%1'").arg(name));
            next();
            auto n = node(k);
            n->args.push_back(orExpr());
            if (tok_ != RParen)
                syntaxError(s_, QStringLiteral("missing ')'"));
            next();
            return n;
        }
        auto n = node(FilterNode::Field);
        n->text = name;
        return n;
    }

    QString s_;
    qsizetype pos_ = 0;
    Tok tok_ = End;
    QString val_;
};

// A value met while evaluating: the field it came from decides how a
// literal on the other side is read.
struct Val {
    QVariant v;
    const TField *field = nullptr;
    QString literal;  // as written, for literals
    bool isLiteral = false;
    // A literal is a number only if it was written as one: '5' in quotes is text.
    bool isNumber() const
    {
        if (isLiteral)
            return v.typeId() == QMetaType::Double;
        const int t = v.typeId();
        return v.userType() == qMetaTypeId<Decimal>() || t == QMetaType::Double || t == QMetaType::Int ||
               t == QMetaType::LongLong;
    }
};

bool isNullV(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// '%' becomes ".*" and '_' becomes "."; the pattern is anchored, so 'AB%' matches only texts that
// start with AB. Matching is case-sensitive, and UPPER on both sides makes it ignore case.
// DotMatchesEverything lets '%' span line breaks.
QRegularExpression likePattern(const QString &pattern)
{
    // The text between wildcards is escaped whole: a character outside the
    // basic plane (an emoji) is two UTF-16 units, and escaping each half on
    // its own makes an invalid pattern that matches nothing.
    QString rx, literal;
    auto fechaLiteral = [&] {
        rx += QRegularExpression::escape(literal);
        literal.clear();
    };
    for (const QChar c : pattern) {
        if (c == QLatin1Char('%')) {
            fechaLiteral();
            rx += QLatin1String(".*");
        } else if (c == QLatin1Char('_')) {
            fechaLiteral();
            rx += QLatin1Char('.');
        } else {
            literal += c;
        }
    }
    fechaLiteral();
    return QRegularExpression(QRegularExpression::anchoredPattern(rx), QRegularExpression::DotMatchesEverythingOption);
}

}  // namespace

// Evaluates a parsed filter against the values vector of one row rather than the cursor, so rows
// are tested without moving it.
class FilterEval {
public:
    FilterEval(const TClientDataSet &ds, const std::vector<QVariant> &values) : ds_(ds), values_(values) {}

    // OR and AND stop early: the right side is not evaluated once the left decides.
    bool test(const FilterNode &n)
    {
        switch (n.kind) {
        case FilterNode::Or: return test(*n.args[0]) || test(*n.args[1]);
        case FilterNode::And: return test(*n.args[0]) && test(*n.args[1]);
        case FilterNode::Not: return !test(*n.args[0]);
        case FilterNode::IsNull: return isNullV(value(*n.args[0]).v);
        // A null on either side fails LIKE, and so does NOT LIKE over that null, since NOT turns
        // the false into true only when the LIKE itself is false.
        case FilterNode::Like: {
            const Val a = value(*n.args[0]), b = value(*n.args[1]);
            if (isNullV(a.v) || isNullV(b.v))
                return false;
            return likePattern(text(b)).match(text(a)).hasMatch();
        }
        case FilterNode::Compare: return compare(n);
        default: {
            const Val v = value(n);
            return !isNullV(v.v) && v.v.toBool();
        }
        }
    }

private:
    // A literal gives its text as written. Decimals, doubles, dates and times from fields give the
    // Brazilian text of a string conversion; other values use QVariant's text.
    QString text(const Val &v) const
    {
        if (v.isLiteral)
            return v.literal;
        const QVariant &x = v.v;
        if (x.userType() == qMetaTypeId<Decimal>() || x.typeId() == QMetaType::Double || x.typeId() == QMetaType::QDate ||
            x.typeId() == QMetaType::QDateTime || x.typeId() == QMetaType::QTime)
            return TField::convertValue(ftString, 0, x).toString();
        return x.toString();
    }

    Val value(const FilterNode &n)
    {
        Val r;
        switch (n.kind) {
        case FilterNode::Field: {
            const TField *f = ds_.FieldByName(n.text);
            r.field = f;
            r.v = values_[size_t(f->Index())];
            return r;
        }
        case FilterNode::Text:
        case FilterNode::Number:
            r.isLiteral = true;
            r.literal = n.text;
            r.v = n.kind == FilterNode::Text ? QVariant(n.text) : QVariant(n.text.toDouble());
            return r;
        case FilterNode::Null: return r;
        case FilterNode::Upper:
        case FilterNode::Lower:
        case FilterNode::Trim: {
            const Val a = value(*n.args[0]);
            if (isNullV(a.v))
                return r;
            const QString t = text(a);
            r.v = n.kind == FilterNode::Upper ? t.toUpper() : n.kind == FilterNode::Lower ? t.toLower() : t.trimmed();
            return r;
        }
        // A nested condition used as an operand gives its result as a bool value.
        default:
            r.v = test(n);
            return r;
        }
    }

    // Which side decides the type: a field against a literal reads the literal as the field's
    // type. Two fields of one type use their own comparison, two numbers compare as doubles, and
    // anything else compares as text. A literal that cannot be read as the field's type makes
    // convertValue throw from the evaluation, as "EMPRESA = 'X'" does on an integer field.
    bool compare(const FilterNode &n)
    {
        Val a = value(*n.args[0]), b = value(*n.args[1]);
        // "X = NULL" holds only when X is null, and "X <> NULL" only when it is not; any other
        // operator with NULL is false.
        if (n.args[1]->kind == FilterNode::Null || n.args[0]->kind == FilterNode::Null) {
            // "X = NULL" and "X <> NULL" as the platform read them
            const bool null = isNullV(a.v) && isNullV(b.v);
            return n.op == QLatin1String("=") ? null : n.op == QLatin1String("<>") ? !null : false;
        }
        // Outside that form a null satisfies no comparison, not even "<>".
        if (isNullV(a.v) || isNullV(b.v))
            return false;
        int c;
        if (a.field && !b.field) {
            c = TField::compareValues(a.field->DataType(), a.v, literalAs(*a.field, b));
        } else if (b.field && !a.field) {
            // The literal is on the left, so the sign is turned: "5 < QTD" is tested as QTD > 5.
            c = -TField::compareValues(b.field->DataType(), b.v, literalAs(*b.field, a));
        } else if (a.field && b.field && a.field->DataType() == b.field->DataType()) {
            c = TField::compareValues(a.field->DataType(), a.v, b.v);
        } else if (a.isNumber() && b.isNumber()) {
            const double x = TField::convertValue(ftFloat, 0, a.v).toDouble();
            const double y = TField::convertValue(ftFloat, 0, b.v).toDouble();
            c = x < y ? -1 : (x > y ? 1 : 0);
        } else {
            c = compareText(text(a), text(b));
        }
        if (n.op == QLatin1String("="))
            return c == 0;
        if (n.op == QLatin1String("<>"))
            return c != 0;
        if (n.op == QLatin1String("<"))
            return c < 0;
        if (n.op == QLatin1String(">"))
            return c > 0;
        if (n.op == QLatin1String("<="))
            return c <= 0;
        return c >= 0;
    }

    // A literal read as the field's type; numbers keep the text they were
    // written with, so "001" against a text field stays "001".
    QVariant literalAs(const TField &f, const Val &lit) const
    {
        const QVariant src = lit.isLiteral ? QVariant(lit.literal) : lit.v;
        // A float field would refuse the point through parseFloat, so the double the literal was
        // read as is used; "1,5" still goes through parseFloat and gives 1.5.
        if (f.DataType() == ftFloat && lit.isLiteral && lit.literal.contains(QLatin1Char('.')))
            return lit.v;  // "1.5" written in a filter uses the point
        // A decimal literal is first tried with Decimal::parse; if that fails, the Brazilian
        // conversion has the last word and throws on bad text.
        if ((f.DataType() == ftBCD || f.DataType() == ftCurrency) && lit.isLiteral)
            if (auto d = Decimal::parse(lit.literal))
                return QVariant::fromValue(*d);
        return TField::convertValue(f.DataType(), 0, src);
    }

    const TClientDataSet &ds_;
    const std::vector<QVariant> &values_;
};

void TClientDataSet::setFilter(const QString &expr)
{
    // Parsing comes first, so a syntax error throws before anything changes. A blank expression
    // leaves the tree null, and rows are then not tested against any expression. The tree is kept
    // as shared_ptr<void>, which keeps the FilterNode deleter it was made with.
    std::shared_ptr<void> parsed;
    if (!expr.trimmed().isEmpty())
        parsed = std::shared_ptr<FilterNode>(Parser(expr).parse());
    const QString oldText = filter_;
    std::shared_ptr<void> oldExpr = filterExpr_;
    filter_ = expr;
    filterExpr_ = parsed;
    // The new text is only applied when filtering is on and the dataset is open; otherwise it is
    // stored for later.
    if (filtered_ && Active()) {
        try {
            applyFilterChange();
        } catch (...) {
            filter_ = oldText;
            filterExpr_ = oldExpr;
            rebuildView();
            throw;
        }
    }
}

void TClientDataSet::setFiltered(bool on)
{
    if (on == filtered_)
        return;
    filtered_ = on;
    if (Active()) {
        try {
            applyFilterChange();
        } catch (...) {
            // Same rollback as setFilter: the flag goes back and the view is rebuilt under it
            // before rethrowing.
            filtered_ = !on;
            rebuildView();
            throw;
        }
    }
}

void TClientDataSet::applyFilterChange()
{
    // Both checks run before any state changes.
    checkBidirectional();
    checkBrowseMode();
    if (filtered_)
        readRest(false);  // the new view tells the observers
    rebuildView();
    // The cursor goes to the first row of the new view, with Bof set and Eof set exactly when no
    // row passes.
    moveTo(0);
    bof_ = true;
    eof_ = view_.empty();
    notify(deDataSetChange);
}

// A row passes only if the expression accepts it and then OnFilterRecord accepts it too; the
// handler is not called for rows the expression rejects.
bool TClientDataSet::passesFilter(const Row *row) const
{
    if (!filtered_)
        return true;
    if (filterExpr_ && !FilterEval(*this, row->values).test(*static_cast<FilterNode *>(filterExpr_.get())))
        return false;
    if (OnFilterRecord) {
        // filterRow_ lets the handler's field reads see the row under test. The guard clears it
        // when the call returns or throws.
        filterRow_ = row;
        struct Reset {
            const Row *&r;
            ~Reset() { r = nullptr; }
        } reset{filterRow_};
        return OnFilterRecord(const_cast<TClientDataSet &>(*this));
    }
    return true;
}
