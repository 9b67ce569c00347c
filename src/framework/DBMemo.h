#pragma once

#include <QPlainTextEdit>

namespace dataset {
class DataSource;
}

namespace framework {

class FieldLink;

// A text box of several lines bound to one text field of a binding point's current row. What the
// agent types reaches the field when the box is left (putting the row in edit when its binding
// point allows).
class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(const QString &name, QWidget *parent = nullptr);

    void setDataBinding(dataset::DataSource *source, const QString &fieldName);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showField();
    void writeField();

    FieldLink *link_;
};

} // namespace framework
