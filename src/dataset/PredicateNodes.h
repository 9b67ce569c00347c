#pragma once

// The building blocks of predicates, shared by the builders of Predicate and the filter compiler.

#include "dataset/Predicate.h"

#include <vector>

namespace dataset::nodes {

using NodePtr = std::shared_ptr<const Predicate::Node>;

NodePtr constant(bool result);
NodePtr isNull(int field);
NodePtr negate(NodePtr node);
NodePtr allOf(std::vector<NodePtr> nodes);
NodePtr anyOf(std::vector<NodePtr> nodes);
// `literal` must already be of the field's mapped type and not null.
NodePtr compare(const Field &field, CompareOp op, const QVariant &literal, TextCase textCase);
NodePtr in(const Field &field, const std::vector<QVariant> &literals, TextCase textCase);
NodePtr like(const Field &field, const QString &pattern, TextCase textCase);
// Both fields must hold the same kind of value (numbers, texts or dates).
NodePtr compareFields(const Field &left, CompareOp op, const Field &right);

// Whether two fields can be compared with each other.
bool comparable(const Field &left, const Field &right);

} // namespace dataset::nodes
