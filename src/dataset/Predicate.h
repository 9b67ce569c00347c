#pragma once

#include "dataset/Row.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace dataset {

class Field;

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
enum class TextCase { Sensitive, Insensitive };

// A test on a row, compiled once against field positions and value types so that testing a row
// neither looks names up nor converts values. A comparison with a null value is false.
class Predicate {
public:
    struct Node {
        virtual ~Node() = default;
        virtual bool test(const QVariant *row) const = 0;
    };

    Predicate() = default; // lets every row through
    explicit Predicate(std::shared_ptr<const Node> root) : root_(std::move(root)) {}

    bool operator()(const Row &row) const { return !root_ || root_->test(row.values.data()); }

    // `value` is read as the field's type (see convertTo); a value that cannot be read throws Error.
    static Predicate compare(const Field &field, CompareOp op, const QVariant &value,
                             TextCase textCase = TextCase::Sensitive);
    // "%" stands for any run of characters; text fields only.
    static Predicate like(const Field &field, const QString &pattern, TextCase textCase = TextCase::Sensitive);
    static Predicate nothing();
    static Predicate allOf(const std::vector<Predicate> &parts);

private:
    std::shared_ptr<const Node> root_;
};

} // namespace dataset
