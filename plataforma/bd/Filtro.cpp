/*
 * Parses a filter such as "Importe > 100 AND NOT [Fecha alta] IS NULL" into a tree of Node and
 * tests records of a RecordStore against it. A hand-written tokenizer feeds a recursive-descent
 * Parser in which OR binds loosest, then AND, then NOT and parentheses, then single comparisons;
 * text literals are read as number and as date once, at parse time. Filter::bind must run before
 * matches: it resolves each field name to a column through the caller's function and caches that
 * column's type, which evalCompare uses to choose how a cell meets a literal. Syntax errors and
 * unknown fields throw DatabaseError.
 */
#include "plataforma/bd/Filtro.h"

#include "plataforma/bd/Comparacion.h"
#include "plataforma/bd/Error.h"
#include "plataforma/texto/Texto.h"

#include <vector>

namespace plataforma::bd {

namespace {

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

struct Token {
    // pos is the token's start offset in the source text, shown 1-based in error messages.
    enum Type { End, Name, Text, Number, LParen, RParen, Operator } type = End;
    QString text;  // name, text literal or number as written
    Op op = Op::Eq;
    int pos = 0;
};

// Mirrors an ordering when the value is written first: 5 < Importe becomes Importe > 5, while =
// and <> stay as they are.
Op flip(Op op) {
    switch (op) {
    case Op::Lt: return Op::Gt;
    case Op::Gt: return Op::Lt;
    case Op::Le: return Op::Ge;
    case Op::Ge: return Op::Le;
    default: return op;
    }
}

bool nameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
// Dots belong to names, so t.campo is a single name token.
bool namePart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.'); }

}  // namespace

// One tree node: And and Or use both children, Not uses only `a`; Compare and IsNull are leaves
// that carry the field name and, after bind, its column and type.
struct Filter::Node {
    enum Type { And, Or, Not, Compare, IsNull } type = Compare;
    std::unique_ptr<Node> a, b;
    // Compare and IsNull
    QString field;
    int column = -1;
    ColumnType columnType = ColumnType::Unknown;
    Op op = Op::Eq;
    bool negate = false;  // IS NOT NULL
    enum Literal { Null, Number, Text, Boolean } literal = Null;
    double number = 0;
    bool truth = false;
    std::string text;  // UTF-8 of a text literal, or of a number as written
    // Filled at parse time for text literals, whether the text reads as a number and as a date and
    // with which values, so that evaluation does not parse again for each row.
    bool textIsNumber = false;
    double textNumber = 0;
    bool textIsDate = false;
    double textDate = 0;
};

namespace {

using Node = Filter::Node;

class Parser {
public:
    // Reads the first token at once; parse() starts from it.
    explicit Parser(const QString& text) : src_(text) { advance(); }

    std::unique_ptr<Node> parse() {
        // Blank or all-space text is refused rather than matching every record.
        if (tok_.type == Token::End) fail(QStringLiteral("está vacío"));
        auto n = parseOr();
        // Leftover tokens, such as the ')' in "a = 1)", make the whole filter invalid.
        if (tok_.type != Token::End) fail(QStringLiteral("sobra texto en la posición %1").arg(tok_.pos + 1));
        return n;
    }

private:
    [[noreturn]] void fail(const QString& why) const {
        throw DatabaseError(QStringLiteral("El filtro \"%1\" no es válido: %2.").arg(src_.trimmed(), why));
    }

    bool keyword(const char* word) const {
        return tok_.type == Token::Name && tok_.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    void advance() {
        const int n = static_cast<int>(src_.size());
        while (i_ < n && src_[i_].isSpace()) ++i_;
        tok_ = Token{};
        tok_.pos = i_;
        if (i_ >= n) return;
        const QChar c = src_[i_];
        // A number may start with a digit or with a dot followed by a digit, so .5 is a number
        // while a lone dot is not.
        auto digitAt = [&](int k) {
            return k < n && (src_[k].isDigit() || (src_[k] == QLatin1Char('.') && k + 1 < n && src_[k + 1].isDigit()));
        };
        if (c == QLatin1Char('(')) {
            tok_.type = Token::LParen;
            ++i_;
        } else if (c == QLatin1Char(')')) {
            tok_.type = Token::RParen;
            ++i_;
        } else if (c == QLatin1Char('=')) {
            tok_.type = Token::Operator;
            tok_.op = Op::Eq;
            ++i_;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
            tok_.type = Token::Operator;
            const QChar d = i_ + 1 < n ? src_[i_ + 1] : QChar();
            if (c == QLatin1Char('<') && d == QLatin1Char('>')) {
                tok_.op = Op::Ne;
                i_ += 2;
            } else if (d == QLatin1Char('=')) {
                tok_.op = c == QLatin1Char('<') ? Op::Le : Op::Ge;
                i_ += 2;
            } else {
                tok_.op = c == QLatin1Char('<') ? Op::Lt : Op::Gt;
                ++i_;
            }
        } else if (c == QLatin1Char('\'')) {
            tok_.type = Token::Text;
            ++i_;
            for (;;) {
                if (i_ >= n) fail(QStringLiteral("falta cerrar una comilla"));
                if (src_[i_] == QLatin1Char('\'')) {
                    // A doubled quote inside a literal stands for one quote: 'O''Neil' reads
                    // O'Neil.
                    if (i_ + 1 < n && src_[i_ + 1] == QLatin1Char('\'')) {
                        tok_.text += QLatin1Char('\'');
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                tok_.text += src_[i_++];
            }
        } else if (digitAt(i_) || ((c == QLatin1Char('-') || c == QLatin1Char('+')) && digitAt(i_ + 1))) {
            // A sign starts a number only before a digit: -3 is a number, while -x fails as an
            // unexpected character.
            tok_.type = Token::Number;
            // Digits and dots are gathered without checking their order, so 1.2.3 becomes a single
            // token that takeValue then refuses.
            const int start = i_++;
            while (i_ < n && (src_[i_].isDigit() || src_[i_] == QLatin1Char('.'))) ++i_;
            tok_.text = src_.mid(start, i_ - start);
        } else if (c == QLatin1Char('[')) {
            // Brackets let a name hold spaces and other characters; the first ']' closes it, and
            // the inside is trimmed.
            const int close = src_.indexOf(QLatin1Char(']'), i_ + 1);
            if (close < 0) fail(QStringLiteral("falta cerrar un corchete"));
            tok_.type = Token::Name;
            tok_.text = src_.mid(i_ + 1, close - i_ - 1).trimmed();
            i_ = close + 1;
        } else if (nameStart(c)) {
            tok_.type = Token::Name;
            const int start = i_++;
            while (i_ < n && namePart(src_[i_])) ++i_;
            tok_.text = src_.mid(start, i_ - start);
        } else {
            fail(QStringLiteral("carácter inesperado '%1' en la posición %2").arg(c).arg(i_ + 1));
        }
    }

    std::unique_ptr<Node> binary(Node::Type t, std::unique_ptr<Node> a, std::unique_ptr<Node> b) {
        auto n = std::make_unique<Node>();
        n->type = t;
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }

    // Left-associative: a OR b OR c becomes (a OR b) OR c; AND works the same one level down.
    std::unique_ptr<Node> parseOr() {
        auto left = parseAnd();
        while (keyword("OR")) {
            advance();
            left = binary(Node::Or, std::move(left), parseAnd());
        }
        return left;
    }

    std::unique_ptr<Node> parseAnd() {
        auto left = parseNot();
        while (keyword("AND")) {
            advance();
            left = binary(Node::And, std::move(left), parseNot());
        }
        return left;
    }

    std::unique_ptr<Node> parseNot() {
        // NOT applies to what follows it, further NOTs included; its operand sits in `a` and `b`
        // stays empty.
        if (keyword("NOT")) {
            advance();
            return binary(Node::Not, parseNot(), nullptr);
        }
        if (tok_.type == Token::LParen) {
            advance();
            auto inner = parseOr();
            if (tok_.type != Token::RParen) fail(QStringLiteral("falta cerrar un paréntesis"));
            advance();
            return inner;
        }
        return parseComparison();
    }

    bool isValueToken() const {
        return tok_.type == Token::Text || tok_.type == Token::Number || keyword("TRUE") || keyword("FALSE") ||
               keyword("NULL");
    }

    // The current token as the literal of `n`.
    void takeValue(Node& n) {
        // Text literals keep their UTF-8 for folded comparison and are also tried as a number and
        // as a date.
        if (tok_.type == Token::Text) {
            n.literal = Node::Text;
            n.text = tok_.text.toStdString();
            n.textIsNumber = texto::parseNumber(tok_.text, &n.textNumber);
            const QDateTime d = texto::parseDateTime(tok_.text);
            if (d.isValid()) {
                n.textIsDate = true;
                n.textDate = texto::toOleDate(d);
            }
        } else if (tok_.type == Token::Number) {
            // A number also keeps its text as written, for comparing with text cells that do not
            // read as numbers.
            bool ok = false;
            n.number = tok_.text.toDouble(&ok);
            if (!ok) fail(QStringLiteral("el número %1 no es válido").arg(tok_.text));
            n.literal = Node::Number;
            n.text = tok_.text.toStdString();
        } else if (keyword("TRUE") || keyword("FALSE")) {
            n.literal = Node::Boolean;
            n.truth = keyword("TRUE");
        } else {
            n.literal = Node::Null;
        }
        advance();
    }

    std::unique_ptr<Node> parseComparison() {
        auto n = std::make_unique<Node>();
        n->type = Node::Compare;
        bool valueFirst = false;
        // A comparison may start with its value, as in 5 < Importe; IS NULL is accepted only after
        // a field.
        if (isValueToken()) {
            valueFirst = true;
            takeValue(*n);
        } else if (tok_.type == Token::Name) {
            n->field = tok_.text;
            advance();
        } else {
            fail(tok_.type == Token::End ? QStringLiteral("termina antes de tiempo")
                                         : QStringLiteral("se esperaba un campo en la posición %1").arg(tok_.pos + 1));
        }
        if (!valueFirst && keyword("IS")) {
            advance();
            n->type = Node::IsNull;
            if (keyword("NOT")) {
                n->negate = true;
                advance();
            }
            if (!keyword("NULL")) fail(QStringLiteral("se esperaba NULL después de IS"));
            advance();
            return n;
        }
        if (tok_.type != Token::Operator)
            fail(QStringLiteral("se esperaba una comparación en la posición %1").arg(tok_.pos + 1));
        n->op = tok_.op;
        advance();
        if (valueFirst) {
            if (tok_.type != Token::Name)
                fail(QStringLiteral("se esperaba un campo en la posición %1").arg(tok_.pos + 1));
            n->field = tok_.text;
            n->op = flip(n->op);
            advance();
        } else {
            if (!isValueToken()) fail(QStringLiteral("se esperaba un valor en la posición %1").arg(tok_.pos + 1));
            takeValue(*n);
        }
        // NULL takes only = and <>: Importe > NULL is refused, NULL = Importe accepted.
        if (n->literal == Node::Null && n->op != Op::Eq && n->op != Op::Ne)
            fail(QStringLiteral("NULL sólo se compara con = o <>"));
        return n;
    }

    QString src_;
    int i_ = 0;
    Token tok_;
};

// `r` is the sign of the cell against the literal, so Lt holds when the cell is the smaller one.
bool apply(Op op, int r) {
    switch (op) {
    case Op::Eq: return r == 0;
    case Op::Ne: return r != 0;
    case Op::Lt: return r < 0;
    case Op::Gt: return r > 0;
    case Op::Le: return r <= 0;
    case Op::Ge: return r >= 0;
    }
    return false;
}

int compareNumbers(double a, double b) {
    if (sameNumber(a, b)) return 0;
    return a < b ? -1 : 1;
}

// The logical reading of a cell for boolean tests; null and blob cells read false.
bool cellTruth(const RecordStore& s, int row, int col) {
    switch (s.kind(row, col)) {
    case RecordStore::Kind::Int: return s.intAt(row, col) != 0;
    case RecordStore::Kind::Float: return s.floatAt(row, col) != 0;
    case RecordStore::Kind::Text: {
        const auto b = s.bytesAt(row, col);
        return variantTruth(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())));
    }
    default: return false;
    }
}

bool evalCompare(const Node& n, const RecordStore& s, int row) {
    const RecordStore::Kind kind = s.kind(row, n.column);
    // A NULL literal: = holds for null cells and <> for any other. For every other literal a null
    // or blob cell never matches, not even with <>.
    if (n.literal == Node::Null) return (kind == RecordStore::Kind::Null) == (n.op == Op::Eq);
    if (kind == RecordStore::Kind::Null || kind == RecordStore::Kind::Blob) return false;

    // A logical test when the literal is TRUE or FALSE, or is -1, 0 or 1 against a Boolean column;
    // both sides become 0 or 1 and their difference is compared, e.g. a true cell against FALSE
    // with > gives 1 - 0 = 1, which holds.
    const bool booleanTest =
        n.literal == Node::Boolean || (n.columnType == ColumnType::Boolean && n.literal == Node::Number &&
                                       (n.number == -1 || n.number == 0 || n.number == 1));
    if (booleanTest) {
        const bool target = n.literal == Node::Boolean ? n.truth : n.number != 0;
        return apply(n.op, int(cellTruth(s, row, n.column)) - int(target));
    }

    const bool cellIsText = kind == RecordStore::Kind::Text;
    if (n.literal == Node::Number) {
        double v = 0;
        // A number literal is compared numerically when cellNumber reads the cell as a number,
        // otherwise as folded text against the number as written.
        if (cellNumber(s, row, n.column, &v)) return apply(n.op, compareNumbers(v, n.number));
        return apply(n.op, compareFolded(s.bytesAt(row, n.column), n.text));
    }
    // a text literal
    if (cellIsText) return apply(n.op, compareFolded(s.bytesAt(row, n.column), n.text));
    const double v =
        kind == RecordStore::Kind::Int ? static_cast<double>(s.intAt(row, n.column)) : s.floatAt(row, n.column);
    // A number cell against a text literal is compared as OLE dates in a DateTime column when the
    // text reads as a date, else as numbers when the text reads as one, else as the cell's
    // generalText form against the text.
    if (n.columnType == ColumnType::DateTime && n.textIsDate) return apply(n.op, compareNumbers(v, n.textDate));
    if (n.textIsNumber) return apply(n.op, compareNumbers(v, n.textNumber));
    const std::string shown = texto::generalText(v).toStdString();
    return apply(n.op, compareFolded(shown, n.text));
}

bool eval(const Node& n, const RecordStore& s, int row) {
    switch (n.type) {
    // && and || stop early, so the second branch is skipped once the first decides.
    case Node::And: return eval(*n.a, s, row) && eval(*n.b, s, row);
    case Node::Or: return eval(*n.a, s, row) || eval(*n.b, s, row);
    case Node::Not: return !eval(*n.a, s, row);
    case Node::IsNull: return s.isNull(row, n.column) != n.negate;
    case Node::Compare: return evalCompare(n, s, row);
    }
    return false;
}

// Children are bound first; a leaf whose field columnOf maps below 0 throws at once.
void bindNode(Node& n, const RecordStore& store, const std::function<int(const QString&)>& columnOf) {
    if (n.a) bindNode(*n.a, store, columnOf);
    if (n.b) bindNode(*n.b, store, columnOf);
    if (n.type != Node::Compare && n.type != Node::IsNull) return;
    n.column = columnOf(n.field);
    if (n.column < 0) throw DatabaseError(QStringLiteral("No se encuentra el campo '%1'.").arg(n.field));
    n.columnType = store.column(n.column).type;
}

}  // namespace

// Parsing happens in the constructor, so an existing Filter always holds a complete tree, and bad
// syntax throws DatabaseError from here.
Filter::Filter(const QString& text) : root_(Parser(text).parse()) {}
Filter::~Filter() = default;
Filter::Filter(Filter&&) noexcept = default;
Filter& Filter::operator=(Filter&&) noexcept = default;

void Filter::bind(const RecordStore& store, const std::function<int(const QString&)>& columnOf) {
    bindNode(*root_, store, columnOf);
}

// Reads the columns that bind stored, so bind must have run against the same store layout.
bool Filter::matches(const RecordStore& store, int row) const { return eval(*root_, store, row); }

// Quotes text as a literal that the tokenizer reads back unchanged: O'Neil becomes 'O''Neil'.
QString quoteFilterText(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace plataforma::bd
