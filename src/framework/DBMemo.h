#pragma once

#include <QPlainTextEdit>

namespace dataset {
class DataSource;
} // namespace dataset

namespace framework {

class FieldBinding;

// A text box of several lines bound to a field of a dataset's current row, as TkwDBEdit is for
// one line: typing puts the dataset in edit (when its binding point allows it), the text reaches
// the field when the box is left or the row is posted.
class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(const QString &name, QWidget *parent = nullptr);

    void setDataBinding(dataset::DataSource *source, const QString &fieldName);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showText(const QString &text);

    FieldBinding *binding_;
};

} // namespace framework
