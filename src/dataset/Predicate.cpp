/*
 * Builds predicates for a single field and joins them, leaving the tests themselves to the nodes.
 * Null literals are settled here, so the comparison nodes receive a value already coerced to the
 * field's type.
 */
#include "dataset/Predicate.h"

#include "dataset/Error.h"
#include "dataset/Field.h"
#include "dataset/PredicateNodes.h"

namespace dataset {

Predicate Predicate::compare(const Field &field, CompareOp op, const QVariant &value, TextCase textCase)
{
    if (value.isNull() || !value.isValid()) {
        if (op == CompareOp::Equal)
            return Predicate(nodes::isNull(field.index()));
        if (op == CompareOp::NotEqual)
            return Predicate(nodes::negate(nodes::isNull(field.index())));
        // Less or greater than null holds for no row, whereas equality and inequality above become
        // null tests.
        return nothing();
    }
    return Predicate(nodes::compare(field, op, field.coerce(value), textCase));
}

Predicate Predicate::like(const Field &field, const QString &pattern, TextCase textCase)
{
    if (field.dataType() != db::FieldType::Text)
        throw Error(QStringLiteral("LIKE só se aplica a campos de texto; o campo %1 não é de texto.").arg(field.fieldName()));
    return Predicate(nodes::like(field, pattern, textCase));
}

Predicate Predicate::nothing() { return Predicate(nodes::constant(false)); }

Predicate Predicate::allOf(const std::vector<Predicate> &parts)
{
    std::vector<nodes::NodePtr> roots;
    // A part without a root lets every row through, so leaving it out changes nothing; with none
    // left the result is unrestricted too.
    for (const Predicate &p : parts)
        if (p.root_)
            roots.push_back(p.root_);
    return roots.empty() ? Predicate() : Predicate(nodes::allOf(std::move(roots)));
}

} // namespace dataset
