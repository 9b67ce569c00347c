#pragma once

#include "dataset/DataSource.h"

#include <QComboBox>
#include <QPointer>
#include <QVariant>

namespace framework {

class FieldLink;

// A selector over a list dataset: it shows the list field of the list's rows and holds the key
// of the chosen one. Whenever the key changes the list dataset moves to that row, so a screen can
// read the other columns of the choice from the list. Bound to a data field, it shows the key
// held in that field and writes the agent's choice into it (putting the row in edit when its
// binding point allows).
//
// The screen's rules hang on three signals: the list is about to drop down, the agent chose a
// row (the list closed up), and the focus left the selector.
class DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(const QString &name, QWidget *parent = nullptr);

    void setListSource(dataset::DataSource *list, const QString &keyField, const QString &listField);
    dataset::DataSource *ListSource() const { return list_; }
    void setDataBinding(dataset::DataSource *source, const QString &fieldName);

    // Null when nothing is chosen.
    const QVariant &keyValue() const { return key_; }
    bool hasKey() const { return !key_.isNull(); }
    // The screen sets the key: the list moves to it, nothing else runs.
    void setKeyValue(const QVariant &key);
    // As the agent choosing the row of `key`: the key is set, written into the bound field, and
    // the close-up handlers run.
    void choose(const QVariant &key);

signals:
    void dropDown();
    void closeUp();
    void exited();

protected:
    void showPopup() override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void reloadList();
    void showKey();
    void locateList();
    void followField(bool recordChanged);
    void writeField();

    QPointer<dataset::DataSource> list_;
    QString keyField_;
    QString listField_;
    FieldLink *listLink_;
    FieldLink *dataLink_;
    QVariant key_;
    QVariant fieldValue_; // the bound field's value last followed
};

} // namespace framework
