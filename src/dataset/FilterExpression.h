#pragma once

#include "dataset/Predicate.h"

#include <QString>
#include <memory>

namespace dataset {

class DataSet;

// A local filter text as the screens write them, read once:
//   comparisons  FIELD = value, <>, <, <=, >, >=   (either side may be a field or a value)
//   lists        FIELD IN ( v1 , v2 ... ), FIELD NOT IN ( ... )
//   patterns     FIELD LIKE '%text%'   ("%" stands for any run of characters)
//   nulls        FIELD IS NULL, FIELD IS NOT NULL, FIELD = NULL
//   logic        NOT, AND, OR, parentheses
//   values       'quoted text' ('' for a quote), numbers (1, -2.5), and dates as 'dd/mm/yyyy' or
//                'dd/mm/yyyy hh:mm[:ss]' where the other side is a date field
// Field names are matched without regard to case and may be written [Like This] or "Like This".
// Text comparisons are case-sensitive. A date written without a time is midnight of that day.
class FilterExpression {
public:
    FilterExpression() = default; // the empty filter

    // Throws Error naming the problem and its position when the text cannot be read.
    static FilterExpression parse(const QString &text);

    // The test for the rows of `dataSet`; throws Error for an unknown field or a value that
    // cannot be compared with its field.
    Predicate bind(const DataSet &dataSet) const;

    bool empty() const { return !syntax_; }

    struct Syntax;

private:
    std::shared_ptr<const Syntax> syntax_;
    QString text_;
};

} // namespace dataset
