/*
 * Turns a filter text into a predicate over the rows of a dataset, in two stages. parse() splits
 * the text into tokens and builds a syntax tree by recursive descent, without knowing the dataset,
 * so malformed or too deeply nested text fails there. bind() walks that tree with a dataset at
 * hand, resolves field names, converts literals to suit the field they meet and assembles the test
 * nodes; unknown fields and mismatched types fail at this point. Both stages report problems by
 * throwing Error with the filter text in the message.
 */
#include "dataset/FilterExpression.h"

#include "dataset/DataSet.h"
#include "dataset/Error.h"
#include "dataset/PredicateNodes.h"
#include "dataset/Value.h"

#include <QLocale>

namespace dataset {

namespace {

enum class Tok { End, Name, Text, Number, LParen, RParen, Comma, Minus, Compare, And, Or, Not, In, Like, Is, Null };

// text holds the content of names, texts and numbers, op counts only for Compare, and position is
// the zero-based index where the token starts, kept for error messages.
struct Token {
    Tok kind = Tok::End;
    QString text;
    CompareOp op = CompareOp::Equal;
    qsizetype position = 0;
};

[[noreturn]] void syntaxError(const QString &text, const QString &problem, qsizetype position)
{
    // One pass over every argument: a "%1" typed in the filter stays as typed.
    throw Error(
        QStringLiteral("Filtro inválido \"%1\": %2 na posição %3.").arg(text, problem, QString::number(position + 1)));
}

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Splits the whole text at once and ends the list with an End token, whose position is the text
// length; the parser relies on it to look ahead without bounds checks.
std::vector<Token> tokenize(const QString &text)
{
    static const std::pair<const char *, Tok> keywords[] = {{"AND", Tok::And}, {"OR", Tok::Or}, {"NOT", Tok::Not},
                                                            {"IN", Tok::In},   {"LIKE", Tok::Like}, {"IS", Tok::Is},
                                                            {"NULL", Tok::Null}};
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        while (i < n && text[i].isSpace())
            ++i;
        Token t;
        t.position = i;
        if (i >= n) {
            tokens.push_back(t);
            return tokens;
        }
        const QChar c = text[i];
        if (c == u'(' || c == u')' || c == u',' || c == u'-') {
            t.kind = c == u'(' ? Tok::LParen : c == u')' ? Tok::RParen : c == u',' ? Tok::Comma : Tok::Minus;
            ++i;
        } else if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
            // A null character stands in past the end, so a trailing '<' matches no two-character
            // operator and is read as plain less-than.
            const QChar d = i + 1 < n ? text[i + 1] : QChar();
            t.kind = Tok::Compare;
            if (c == u'=') {
                t.op = CompareOp::Equal;
                i += 1;
            } else if ((c == u'<' && d == u'>') || (c == u'!' && d == u'=')) {
                t.op = CompareOp::NotEqual;
                i += 2;
            } else if (c == u'!') {
                syntaxError(text, QStringLiteral("caractere inesperado '!'"), i);
            } else if (d == u'=') {
                t.op = c == u'<' ? CompareOp::LessEqual : CompareOp::GreaterEqual;
                i += 2;
            } else {
                t.op = c == u'<' ? CompareOp::Less : CompareOp::Greater;
                i += 1;
            }
        } else if (c == u'\'') {
            t.kind = Tok::Text;
            for (++i;; ++i) {
                if (i >= n)
                    syntaxError(text, QStringLiteral("texto sem o apóstrofo de fechamento"), t.position);
                if (text[i] == u'\'') {
                    // A doubled apostrophe is one literal apostrophe: 'd''água' yields d'água. Any
                    // other apostrophe closes the text.
                    if (i + 1 < n && text[i + 1] == u'\'') {
                        t.text += u'\'';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                t.text += text[i];
            }
        } else if (c == u'[' || c == u'"') {
            // Delimited names are taken verbatim and skip the keyword lookup, so [In] or "Null"
            // can name a field; the closing character cannot be part of the name.
            const QChar close = c == u'[' ? u']' : u'"';
            const qsizetype end = text.indexOf(close, i + 1);
            if (end < 0)
                syntaxError(text, QStringLiteral("nome de campo sem '%1' de fechamento").arg(close), i);
            t.kind = Tok::Name;
            t.text = text.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && text[i + 1].isDigit())) {
            t.kind = Tok::Number;
            const qsizetype start = i;
            // Scans loosely: 1.2.3 or 1e passes as one token here and is refused when parseOperand
            // converts it.
            while (i < n && (text[i].isDigit() || text[i] == u'.'))
                ++i;
            if (i < n && (text[i] == u'e' || text[i] == u'E')) {
                ++i;
                if (i < n && (text[i] == u'+' || text[i] == u'-'))
                    ++i;
                while (i < n && text[i].isDigit())
                    ++i;
            }
            t.text = text.mid(start, i - start);
            if (i < n && isNamePart(text[i]))
                syntaxError(text, QStringLiteral("número mal formado"), start);
        } else if (isNameStart(c)) {
            const qsizetype start = i;
            while (i < n && isNamePart(text[i]))
                ++i;
            t.text = text.mid(start, i - start);
            t.kind = Tok::Name;
            // Keywords match whole words in any case: 'or' is an operator, 'order' stays a name.
            for (const auto &[word, kind] : keywords)
                if (t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
                    t.kind = kind;
        } else {
            syntaxError(text, QStringLiteral("caractere inesperado '%1'").arg(c), i);
        }
        tokens.push_back(t);
    }
}

} // namespace

// A node of the parsed tree. Or, And and Not use children; Compare uses left, op and right; In
// uses left and list; Like uses left and right; IsNull uses only left. Nothing here refers to a
// dataset, so field names are still plain text.
struct FilterExpression::Syntax {
    struct Operand {
        enum Kind { FieldName, Text, Number, Null } kind = Null;
        QString text; // the name, the text, or the number as written
        double number = 0;
    };
    enum Kind { Or, And, Not, Compare, In, Like, IsNull } kind;
    std::vector<std::shared_ptr<const Syntax>> children;
    Operand left;
    Operand right;
    CompareOp op = CompareOp::Equal;
    std::vector<Operand> list;
};

namespace {

using SyntaxPtr = std::shared_ptr<const FilterExpression::Syntax>;
using Syntax = FilterExpression::Syntax;
using Operand = Syntax::Operand;

// Recursive descent over the tokens, loosest operator first: OR, then AND, then NOT and
// parentheses, then single conditions. It borrows the text, which must outlive it.
class Parser {
public:
    Parser(const QString &text) : text_(text), tokens_(tokenize(text)) {}

    SyntaxPtr parseAll()
    {
        SyntaxPtr root = parseOr();
        // parseOr stops at the first token it cannot use, so leftovers such as the ')' in A = 1)
        // are caught here.
        if (peek().kind != Tok::End)
            fail(QStringLiteral("texto inesperado após o fim da expressão"));
        return root;
    }

private:
    const Token &peek() const { return tokens_[next_]; }
    // Never moves past the final End token, so peek() stays within the list however often this is
    // called.
    Token take() { return tokens_[next_ < tokens_.size() - 1 ? next_++ : next_]; }
    bool accept(Tok kind)
    {
        if (peek().kind != kind)
            return false;
        take();
        return true;
    }
    [[noreturn]] void fail(const QString &problem) const { syntaxError(text_, problem, peek().position); }
    void expect(Tok kind, const QString &what)
    {
        if (!accept(kind))
            fail(QStringLiteral("esperado %1").arg(what));
    }

    // Gathers operands at one precedence level into a single flat node: A = 1 AND B = 2 AND C = 3
    // gives one And with three children. A lone operand is returned unwrapped, adding no level to
    // the tree.
    SyntaxPtr combine(Syntax::Kind kind, Tok separator, SyntaxPtr (Parser::*part)())
    {
        SyntaxPtr first = (this->*part)();
        if (peek().kind != separator)
            return first;
        auto node = std::make_shared<Syntax>();
        node->kind = kind;
        node->children.push_back(first);
        while (accept(separator))
            node->children.push_back((this->*part)());
        return node;
    }

    // Because its parts come from parseAnd, AND binds tighter: A = 1 OR B = 2 AND C = 3 becomes
    // Or(A = 1, And(B = 2, C = 3)).
    SyntaxPtr parseOr() { return combine(Syntax::Or, Tok::Or, &Parser::parseAnd); }
    SyntaxPtr parseAnd() { return combine(Syntax::And, Tok::And, &Parser::parseNot); }

    // NOT applies to the next condition or group only: NOT A = 1 AND B = 2 negates just A = 1.
    SyntaxPtr parseNot()
    {
        if (peek().kind == Tok::Not || peek().kind == Tok::LParen) {
            const Nesting nesting(*this);
            if (accept(Tok::Not))
                return negated(parseNot());
            take();
            SyntaxPtr inner = parseOr();
            expect(Tok::RParen, QStringLiteral("')'"));
            return inner;
        }
        return parseCondition();
    }

    // Parentheses and NOTs inside one another, each a level of the parser, of the bound test and
    // of its evaluation: deeper texts are refused before they can exhaust the stack.
    static constexpr int maxNesting = 100;
    struct Nesting {
        explicit Nesting(Parser &parser) : parser_(parser)
        {
            // The level is counted before the test: 100 open levels pass and the 101st is refused.
            if (++parser_.nesting_ > maxNesting)
                parser_.fail(QStringLiteral("parênteses ou NOT aninhados em mais de %1 níveis").arg(maxNesting));
        }
        ~Nesting() { --parser_.nesting_; }
        Nesting(const Nesting &) = delete;
        Nesting &operator=(const Nesting &) = delete;
        Parser &parser_;
    };

    static SyntaxPtr negated(SyntaxPtr inner)
    {
        auto node = std::make_shared<Syntax>();
        node->kind = Syntax::Not;
        node->children.push_back(std::move(inner));
        return node;
    }

    // Reads one condition. NOT IN and NOT LIKE, as well as IS NOT NULL, have no node of their own:
    // each becomes the positive node under a Not.
    SyntaxPtr parseCondition()
    {
        auto node = std::make_shared<Syntax>();
        node->left = parseOperand();
        if (peek().kind == Tok::Compare) {
            node->kind = Syntax::Compare;
            node->op = take().op;
            node->right = parseOperand();
            return node;
        }
        const bool negate = accept(Tok::Not);
        if (accept(Tok::In)) {
            node->kind = Syntax::In;
            expect(Tok::LParen, QStringLiteral("'(' depois de IN"));
            do {
                node->list.push_back(parseOperand());
            } while (accept(Tok::Comma));
            expect(Tok::RParen, QStringLiteral("')' ou ',' na lista do IN"));
        } else if (accept(Tok::Like)) {
            node->kind = Syntax::Like;
            // The negate test keeps A NOT IS NULL out; the accepted form is A IS NOT NULL.
            node->right = parseOperand();
        } else if (!negate && accept(Tok::Is)) {
            node->kind = Syntax::IsNull;
            const bool isNot = accept(Tok::Not);
            expect(Tok::Null, QStringLiteral("NULL depois de IS"));
            return isNot ? negated(node) : node;
        } else {
            fail(negate ? QStringLiteral("esperado IN ou LIKE depois de NOT")
                        : QStringLiteral("esperado um operador de comparação"));
        }
        return negate ? negated(node) : node;
    }

    // Reads a field name, text, number or NULL, with an optional minus that only a number may
    // follow. The token is taken before the check, so errors use its own position, not that of the
    // next one.
    Operand parseOperand()
    {
        Operand o;
        const bool minus = accept(Tok::Minus);
        const Token t = take();
        switch (t.kind) {
        case Tok::Number: {
            bool ok = false;
            o.kind = Operand::Number;
            // The sign is kept in the text too, since text fields compare with the number as
            // written.
            o.text = (minus ? QStringLiteral("-") : QString()) + t.text;
            o.number = QLocale::c().toDouble(o.text, &ok);
            if (!ok)
                syntaxError(text_, QStringLiteral("número mal formado"), t.position);
            return o;
        }
        case Tok::Name:
        case Tok::Text:
        case Tok::Null:
            if (minus)
                break;
            o.kind = t.kind == Tok::Name ? Operand::FieldName : t.kind == Tok::Text ? Operand::Text : Operand::Null;
            o.text = t.text;
            return o;
        default:
            break;
        }
        syntaxError(text_, QStringLiteral("esperado um campo ou um valor"), t.position);
    }

    const QString &text_;
    std::vector<Token> tokens_;
    std::size_t next_ = 0;
    int nesting_ = 0;
};

// The operator that keeps the meaning when the sides swap: 5 < A becomes A > 5. Equal and NotEqual
// are symmetric and return unchanged.
CompareOp mirrored(CompareOp op)
{
    switch (op) {
    case CompareOp::Less: return CompareOp::Greater;
    case CompareOp::LessEqual: return CompareOp::GreaterEqual;
    case CompareOp::Greater: return CompareOp::Less;
    case CompareOp::GreaterEqual: return CompareOp::LessEqual;
    default: return op;
    }
}

// Translates the syntax tree into test nodes for one dataset. It keeps references to the dataset
// and the text, so it must not outlive either.
class Binder {
public:
    Binder(const DataSet &dataSet, const QString &text) : dataSet_(dataSet), text_(text) {}

    nodes::NodePtr bind(const Syntax &s) const
    {
        switch (s.kind) {
        case Syntax::Or:
        case Syntax::And: {
            std::vector<nodes::NodePtr> parts;
            for (const SyntaxPtr &child : s.children)
                parts.push_back(bind(*child));
            return s.kind == Syntax::Or ? nodes::anyOf(std::move(parts)) : nodes::allOf(std::move(parts));
        }
        case Syntax::Not: return nodes::negate(bind(*s.children.front()));
        case Syntax::Compare: return bindCompare(s);
        case Syntax::In: {
            const Field &f = field(s.left, QStringLiteral("IN"));
            std::vector<QVariant> literals;
            // Each item is converted once, here, rather than per row; a NULL or a field name in
            // the list is refused by literal().
            for (const Operand &o : s.list)
                literals.push_back(literal(f, o));
            return nodes::in(f, literals, TextCase::Sensitive);
        }
        case Syntax::Like: {
            const Field &f = field(s.left, QStringLiteral("LIKE"));
            if (f.dataType() != db::FieldType::Text)
                fail(QStringLiteral("LIKE só se aplica a campos de texto e o campo %1 é do tipo %2")
                         .arg(f.fieldName(), typeName(f.dataType())));
            // A number is accepted as a pattern in the form it was typed: LIKE 10 uses the text
            // 10.
            if (s.right.kind != Operand::Text && s.right.kind != Operand::Number)
                fail(QStringLiteral("LIKE precisa de um texto entre apóstrofos à direita"));
            return nodes::like(f, s.right.text, TextCase::Sensitive);
        }
        // Needs only the column index, so null tests can also be bound to binary fields, which
        // literal() refuses.
        case Syntax::IsNull: return nodes::isNull(field(s.left, QStringLiteral("IS NULL")).index());
        }
        return nodes::constant(false);
    }

private:
    [[noreturn]] void fail(const QString &problem) const
    {
        throw Error(QStringLiteral("Filtro \"%1\": %2.").arg(text_, problem));
    }

    const Field &field(const Operand &o, const QString &operation) const
    {
        if (o.kind != Operand::FieldName)
            fail(QStringLiteral("%1 precisa de um campo à esquerda").arg(operation));
        return named(o.text);
    }

    const Field &named(const QString &name) const
    {
        const Field *f = dataSet_.findField(name);
        if (!f)
            fail(QStringLiteral("campo '%1' não encontrado").arg(name));
        return *f;
    }

    // The value `o` as the type of `f`, so that rows are compared without conversions.
    QVariant literal(const Field &f, const Operand &o) const
    {
        if (o.kind == Operand::FieldName || o.kind == Operand::Null)
            fail(QStringLiteral("esperado um valor para comparar com o campo %1").arg(f.fieldName()));
        switch (f.dataType()) {
        // Numbers keep their spelling: for a text field, CODE = 007 compares with 007, not 7.
        case db::FieldType::Text: return o.text;
        case db::FieldType::Blob: fail(QStringLiteral("o campo %1 é binário e não pode ser filtrado").arg(f.fieldName()));
        case db::FieldType::DateTime: {
            QVariant v = o.kind == Operand::Text ? convertTo(f.dataType(), o.text) : QVariant();
            if (!v.isValid())
                fail(QStringLiteral("o campo %1 é uma data e '%2' não é uma data no formato dd/mm/aaaa")
                         .arg(f.fieldName(), o.text));
            return v;
        }
        default: {
            // Quoted numbers are accepted for numeric fields: QTY = '12' compares with 12.
            QVariant v = o.kind == Operand::Number ? QVariant(o.number) : convertTo(db::FieldType::Float, o.text);
            if (!v.isValid())
                fail(QStringLiteral("o campo %1 é do tipo %2 e '%3' não é um número")
                         .arg(f.fieldName(), typeName(f.dataType()), o.text));
            return v;
        }
        }
    }

    nodes::NodePtr bindCompare(const Syntax &s) const
    {
        const Operand &l = s.left, &r = s.right;
        // Handled first because literal() refuses NULL. = and <> become null tests; ordering
        // operators, NULL against a value and NULL = NULL are refused.
        if (l.kind == Operand::Null || r.kind == Operand::Null) {
            const Operand &other = l.kind == Operand::Null ? r : l;
            if (other.kind != Operand::FieldName || (s.op != CompareOp::Equal && s.op != CompareOp::NotEqual))
                fail(QStringLiteral("NULL só se compara com um campo, por = ou <>"));
            const nodes::NodePtr test = nodes::isNull(named(other.text).index());
            return s.op == CompareOp::Equal ? test : nodes::negate(test);
        }
        if (l.kind == Operand::FieldName && r.kind == Operand::FieldName) {
            const Field &a = named(l.text), &b = named(r.text);
            if (!nodes::comparable(a, b))
                fail(QStringLiteral("os campos %1 (%2) e %3 (%4) não podem ser comparados")
                         .arg(a.fieldName(), typeName(a.dataType()), b.fieldName(), typeName(b.dataType())));
            return nodes::compareFields(a, s.op, b);
        }
        if (l.kind == Operand::FieldName || r.kind == Operand::FieldName) {
            const bool fieldLeft = l.kind == Operand::FieldName;
            const Field &f = named(fieldLeft ? l.text : r.text);
            // The node takes the field as its left side, so 10 >= QTY is built as QTY <= 10.
            return nodes::compare(f, fieldLeft ? s.op : mirrored(s.op), literal(f, fieldLeft ? r : l), TextCase::Sensitive);
        }
        // Two values: numbers compare as numbers, anything else as texts.
        const int order = l.kind == Operand::Number && r.kind == Operand::Number
                              ? (l.number < r.number ? -1 : (r.number < l.number ? 1 : 0))
                              : l.text.compare(r.text);
        // The sign of order decides, and the result is a constant, the same for every row. 1.0 = 1
        // holds as numbers, while 1.0 = '1' compares the texts 1.0 and 1 and is false.
        switch (s.op) {
        case CompareOp::Equal: return nodes::constant(order == 0);
        case CompareOp::NotEqual: return nodes::constant(order != 0);
        case CompareOp::Less: return nodes::constant(order < 0);
        case CompareOp::LessEqual: return nodes::constant(order <= 0);
        case CompareOp::Greater: return nodes::constant(order > 0);
        case CompareOp::GreaterEqual: return nodes::constant(order >= 0);
        }
        return nodes::constant(false);
    }

    const DataSet &dataSet_;
    const QString &text_;
};

} // namespace

// Blank text leaves the tree unset instead of raising a syntax error; bind() answers that with a
// default Predicate.
FilterExpression FilterExpression::parse(const QString &text)
{
    FilterExpression e;
    e.text_ = text;
    if (!text.trimmed().isEmpty())
        e.syntax_ = Parser(text).parseAll();
    return e;
}

// Resolves names anew on each call, so one parsed filter can be bound to several datasets.
Predicate FilterExpression::bind(const DataSet &dataSet) const
{
    if (!syntax_)
        return Predicate();
    return Predicate(Binder(dataSet, text_).bind(*syntax_));
}

} // namespace dataset
