#pragma once

#include <QObject>
#include <functional>

namespace dataset {
class DataSource;
class Field;
} // namespace dataset

namespace framework {

class EditLink;

// Ties a text control to one field of its binding point's current row: the control shows the
// field, typing puts the dataset in edit (when the binding point allows it), and what was typed
// reaches the field when the control is left or the row is posted.
class FieldBinding : public QObject {
    Q_OBJECT
public:
    // `read` gives the control's text, `show` puts a text in the control.
    FieldBinding(QObject *control, std::function<QString()> read, std::function<void(const QString &)> show);

    void setDataBinding(dataset::DataSource *source, const QString &fieldName);
    dataset::DataSource *source() const;
    const QString &fieldName() const;
    dataset::Field *field() const; // null while unbound or the dataset is closed

    // The control was typed into.
    void startEditing();
    // The control was left: the typed text goes to the field (an empty text as null).
    void writeField();
    // True while the binding itself puts the field's text in the control.
    bool showing() const { return showing_; }

private:
    void followField();
    void showField();
    void writeTyped();

    std::function<QString()> read_;
    std::function<void(const QString &)> show_;
    EditLink *link_;
    bool typed_ = false; // the control holds what the agent typed, not yet in the field
    bool showing_ = false;
};

} // namespace framework
