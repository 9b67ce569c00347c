#pragma once

#include <QLabel>

namespace dataset {
class DataSource;
}

namespace framework {

class FieldLink;

// A label showing one field of a binding point's current row, with the field's display mask;
// empty without a row. A text set by the screen stays until the row or its values change.
class DBText : public QLabel {
    Q_OBJECT
public:
    explicit DBText(const QString &name, QWidget *parent = nullptr);

    void setDataBinding(dataset::DataSource *source, const QString &fieldName);
    dataset::DataSource *DataSource() const;
    const QString &DataField() const;

private:
    void showField();

    FieldLink *link_;
};

} // namespace framework
