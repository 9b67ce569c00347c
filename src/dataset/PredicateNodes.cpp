/*
 * Implements the tests that predicate trees are made of. The builder functions at the end pick a
 * node type from the field's data type and unpack the literals into native values once, so testing
 * a row does no conversion of literals. A test runs down the tree over one array of row values,
 * indexed by field position. Logic is two-valued: a comparison that gets no usable value from the
 * row is simply false.
 */
#include "dataset/PredicateNodes.h"

#include "dataset/Field.h"
#include "dataset/Value.h"

#include <algorithm>

namespace dataset::nodes {

namespace {

enum class Kind { Number, Text, DateTime };

// Anything that is neither text nor date counts as a number, blobs included, which is why
// comparable rules blobs out before asking for the kind.
Kind kindOf(db::FieldType type)
{
    if (type == db::FieldType::Text)
        return Kind::Text;
    if (type == db::FieldType::DateTime)
        return Kind::DateTime;
    return Kind::Number; // numbers and booleans
}

// Looks only at the sign of `order`, so it serves both the -1, 0, 1 of the template below and
// QString::compare, which promises no particular magnitude.
bool holds(CompareOp op, int order)
{
    switch (op) {
    case CompareOp::Equal: return order == 0;
    case CompareOp::NotEqual: return order != 0;
    case CompareOp::Less: return order < 0;
    case CompareOp::LessEqual: return order <= 0;
    case CompareOp::Greater: return order > 0;
    case CompareOp::GreaterEqual: return order >= 0;
    }
    return false;
}

template <typename T>
int order(const T &a, const T &b) { return a < b ? -1 : (b < a ? 1 : 0); }

struct Constant final : Predicate::Node {
    explicit Constant(bool r) : result(r) {}
    bool test(const QVariant *) const override { return result; }
    bool result;
};

struct IsNull final : Predicate::Node {
    explicit IsNull(int f) : field(f) {}
    bool test(const QVariant *row) const override { return row[field].isNull(); }
    int field;
};

// Turns a plain false into true, also when the false came from a null: NOT (A = 1) lets through a
// row whose A is null, unlike SQL.
struct Not final : Predicate::Node {
    explicit Not(NodePtr n) : inner(std::move(n)) {}
    bool test(const QVariant *row) const override { return !inner->test(row); }
    NodePtr inner;
};

// Stops at the first failing part, so cheap or selective tests are best placed first. Without
// parts it passes every row.
struct And final : Predicate::Node {
    explicit And(std::vector<NodePtr> n) : parts(std::move(n)) {}
    bool test(const QVariant *row) const override
    {
        for (const NodePtr &p : parts)
            if (!p->test(row))
                return false;
        return true;
    }
    std::vector<NodePtr> parts;
};

// Stops at the first part that holds. Without parts it passes no row.
struct Or final : Predicate::Node {
    explicit Or(std::vector<NodePtr> n) : parts(std::move(n)) {}
    bool test(const QVariant *row) const override
    {
        for (const NodePtr &p : parts)
            if (p->test(row))
                return true;
        return false;
    }
    std::vector<NodePtr> parts;
};

struct NumberCompare final : Predicate::Node {
    NumberCompare(int f, CompareOp o, double v) : field(f), op(o), literal(v) {}
    bool test(const QVariant *row) const override
    {
        double v;
        // The order matters: v is uninitialised until numberOf succeeds.
        return numberOf(row[field], v) && holds(op, order(v, literal));
    }
    int field;
    CompareOp op;
    double literal;
};

struct TextCompare final : Predicate::Node {
    TextCompare(int f, CompareOp o, QString v, Qt::CaseSensitivity c) : field(f), op(o), literal(std::move(v)), cs(c) {}
    bool test(const QVariant *row) const override
    {
        const QString *v = textOf(row[field]);
        if (!v)
            return false;
        // Plain equality needs no ordering, so it takes the shorter way; the other cases go
        // through compare, which orders by character code and not by locale.
        if (op == CompareOp::Equal && cs == Qt::CaseSensitive)
            return *v == literal;
        return holds(op, v->compare(literal, cs));
    }
    int field;
    CompareOp op;
    QString literal;
    Qt::CaseSensitivity cs;
};

struct DateTimeCompare final : Predicate::Node {
    DateTimeCompare(int f, CompareOp o, QDateTime v) : field(f), op(o), literal(std::move(v)) {}
    bool test(const QVariant *row) const override
    {
        const QDateTime *v = dateTimeOf(row[field]);
        return v && holds(op, order(*v, literal));
    }
    int field;
    CompareOp op;
    QDateTime literal;
};

// Sorted, so that long lists (every product of a price table) are searched, not walked.
struct NumberIn final : Predicate::Node {
    // binary_search relies on this ordering, so the list must not be changed after construction.
    // Duplicates do no harm, and an empty list matches nothing.
    NumberIn(int f, std::vector<double> v) : field(f), literals(std::move(v)) { std::sort(literals.begin(), literals.end()); }
    bool test(const QVariant *row) const override
    {
        double v;
        return numberOf(row[field], v) && std::binary_search(literals.begin(), literals.end(), v);
    }
    int field;
    std::vector<double> literals;
};

// Walks the list in the given order and stops at the first match, since equality here depends on
// the case setting.
struct TextIn final : Predicate::Node {
    TextIn(int f, std::vector<QString> v, Qt::CaseSensitivity c) : field(f), literals(std::move(v)), cs(c) {}
    bool test(const QVariant *row) const override
    {
        const QString *v = textOf(row[field]);
        if (!v)
            return false;
        for (const QString &l : literals)
            if (cs == Qt::CaseSensitive ? *v == l : v->compare(l, cs) == 0)
                return true;
        return false;
    }
    int field;
    std::vector<QString> literals;
    Qt::CaseSensitivity cs;
};

struct DateTimeIn final : Predicate::Node {
    DateTimeIn(int f, std::vector<QDateTime> v) : field(f), literals(std::move(v)) {}
    bool test(const QVariant *row) const override
    {
        const QDateTime *v = dateTimeOf(row[field]);
        return v && std::find(literals.begin(), literals.end(), *v) != literals.end();
    }
    int field;
    std::vector<QDateTime> literals;
};

// "%" splits the pattern into pieces that must appear in order; a pattern not starting (ending)
// with "%" must match at the start (end) of the text.
struct Like final : Predicate::Node {
    // An 'AB%C' gives the pieces AB and C, anchored at both ends. Skipping empty parts makes a run
    // of "%" count as one.
    Like(int f, const QString &pattern, Qt::CaseSensitivity c)
        : field(f), cs(c), anchoredStart(!pattern.startsWith(u'%')), anchoredEnd(!pattern.endsWith(u'%'))
    {
        for (const QString &piece : pattern.split(u'%', Qt::SkipEmptyParts))
            pieces.push_back(piece);
    }
    bool test(const QVariant *row) const override
    {
        const QString *v = textOf(row[field]);
        if (!v)
            return false;
        const QStringView text(*v);
        // No pieces means either an empty pattern, which matches only empty text, or one made of
        // "%" alone, which matches whatever text is there.
        if (pieces.empty())
            return !(anchoredStart && anchoredEnd) || text.isEmpty();
        // Where the unmatched rest of the text begins; searching from here keeps pieces in order
        // and stops them from overlapping.
        qsizetype from = 0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const QString &piece = pieces[i];
            const bool last = i + 1 == pieces.size();
            if (i == 0 && anchoredStart) {
                if (!text.startsWith(piece, cs))
                    return false;
                from = piece.size();
                // The only piece, anchored at both ends, is a pattern without "%": the text starts
                // with it, so equal length makes the match complete.
                if (last && anchoredEnd)
                    return text.size() == piece.size();
                continue;
            }
            // The length check keeps the last piece clear of what is already matched: 'ab%ba' must
            // not match "aba", where from is 2 and only one character is left.
            if (last && anchoredEnd)
                return text.size() - piece.size() >= from && text.endsWith(piece, cs);
            // Taking the leftmost match is enough, because it leaves the most text for the pieces
            // that follow, and no earlier choice has to be undone.
            const qsizetype at = text.indexOf(piece, from, cs);
            if (at < 0)
                return false;
            from = at + piece.size();
        }
        return true;
    }
    int field;
    Qt::CaseSensitivity cs;
    bool anchoredStart;
    bool anchoredEnd;
    std::vector<QString> pieces;
};

// Compares two fields of the same row, reading both as one kind. Two nulls are not equal here, and
// texts are compared with regard to case.
struct FieldCompare final : Predicate::Node {
    FieldCompare(int l, CompareOp o, int r, Kind k) : left(l), right(r), op(o), kind(k) {}
    bool test(const QVariant *row) const override
    {
        switch (kind) {
        case Kind::Number: {
            double a, b;
            return numberOf(row[left], a) && numberOf(row[right], b) && holds(op, order(a, b));
        }
        case Kind::Text: {
            const QString *a = textOf(row[left]), *b = textOf(row[right]);
            return a && b && holds(op, a->compare(*b));
        }
        case Kind::DateTime: {
            const QDateTime *a = dateTimeOf(row[left]), *b = dateTimeOf(row[right]);
            return a && b && holds(op, order(*a, *b));
        }
        }
        return false;
    }
    int left, right;
    CompareOp op;
    Kind kind;
};

Qt::CaseSensitivity sensitivity(TextCase textCase)
{
    return textCase == TextCase::Sensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

} // namespace

NodePtr constant(bool result) { return std::make_shared<Constant>(result); }
NodePtr isNull(int field) { return std::make_shared<IsNull>(field); }
NodePtr negate(NodePtr node) { return std::make_shared<Not>(std::move(node)); }

// A single node is handed back unwrapped, which saves a level in each row test.
NodePtr allOf(std::vector<NodePtr> nodes)
{
    return nodes.size() == 1 ? nodes.front() : std::make_shared<And>(std::move(nodes));
}

NodePtr anyOf(std::vector<NodePtr> nodes)
{
    return nodes.size() == 1 ? nodes.front() : std::make_shared<Or>(std::move(nodes));
}

NodePtr compare(const Field &field, CompareOp op, const QVariant &literal, TextCase textCase)
{
    switch (kindOf(field.dataType())) {
    case Kind::Text:
        return std::make_shared<TextCompare>(field.index(), op, literal.toString(), sensitivity(textCase));
    case Kind::DateTime:
        return std::make_shared<DateTimeCompare>(field.index(), op, literal.toDateTime());
    case Kind::Number: {
        // The result of numberOf is not looked at, because the literal must already be a non-null
        // value of the field's type; Predicate::compare sees to that by coercing it.
        double v = 0;
        numberOf(literal, v);
        return std::make_shared<NumberCompare>(field.index(), op, v);
    }
    }
    return constant(false);
}

// Literals follow the same precondition as in compare. They are unpacked to the field's native
// type here, so a row test compares like with like.
NodePtr in(const Field &field, const std::vector<QVariant> &literals, TextCase textCase)
{
    switch (kindOf(field.dataType())) {
    case Kind::Text: {
        std::vector<QString> texts;
        for (const QVariant &l : literals)
            texts.push_back(l.toString());
        return std::make_shared<TextIn>(field.index(), std::move(texts), sensitivity(textCase));
    }
    case Kind::DateTime: {
        std::vector<QDateTime> moments;
        for (const QVariant &l : literals)
            moments.push_back(l.toDateTime());
        return std::make_shared<DateTimeIn>(field.index(), std::move(moments));
    }
    case Kind::Number: {
        std::vector<double> numbers;
        for (const QVariant &l : literals) {
            double v = 0;
            numberOf(l, v);
            numbers.push_back(v);
        }
        return std::make_shared<NumberIn>(field.index(), std::move(numbers));
    }
    }
    return constant(false);
}

NodePtr like(const Field &field, const QString &pattern, TextCase textCase)
{
    return std::make_shared<Like>(field.index(), pattern, sensitivity(textCase));
}

// Number types mix freely with each other and with booleans, while a text and a date do not
// compare. Ask this before compareFields.
bool comparable(const Field &left, const Field &right)
{
    const auto blob = [](const Field &f) { return f.dataType() == db::FieldType::Blob; };
    return !blob(left) && !blob(right) && kindOf(left.dataType()) == kindOf(right.dataType());
}

NodePtr compareFields(const Field &left, CompareOp op, const Field &right)
{
    // The kind comes from the left field alone, so the right one would be misread if the two had
    // not been found comparable.
    return std::make_shared<FieldCompare>(left.index(), op, right.index(), kindOf(left.dataType()));
}

} // namespace dataset::nodes
