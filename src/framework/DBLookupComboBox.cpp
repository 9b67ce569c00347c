/*
 * Offers the rows of a list dataset as choices and keeps the chosen row's key in a field of
 * another dataset. key_ is the centre: a user's choice, a screen's setKeyValue and a change of the
 * bound field all set it, and showKey then selects the matching entry. Only choose goes on to
 * write the field.
 */
#include "framework/DBLookupComboBox.h"

#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Value.h"
#include "framework/FieldLink.h"
#include "framework/Handlers.h"

#include <QFocusEvent>
#include <QSignalBlocker>

namespace framework {

namespace {

// Numbers are compared by value first, so a key held as an integer in one dataset and as a double
// in the other still matches.
bool sameKey(const QVariant &a, const QVariant &b)
{
    double x = 0;
    double y = 0;
    if (dataset::numberOf(a, x) && dataset::numberOf(b, y))
        return x == y;
    return dataset::sameValue(a, b);
}

} // namespace

DBLookupComboBox::DBLookupComboBox(const QString &name, QWidget *parent)
    : QComboBox(parent), listLink_(new FieldLink(this, [this](bool) { reloadList(); })),
      dataLink_(new FieldLink(this, [this](bool record) { followField(record); }))
{
    setObjectName(name);
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    // activated comes only from the user, so selecting an entry in code does not write the field.
    connect(this, &QComboBox::activated, this, [this](int index) {
        runHandler([this, index] { choose(itemData(index)); });
    });
}

void DBLookupComboBox::setListSource(dataset::DataSource *list, const QString &keyField, const QString &listField)
{
    // Stored before bind, because reloadList, which the link calls, reads these names.
    list_ = list;
    keyField_ = keyField;
    listField_ = listField;
    listLink_->bind(list, listField);
}

void DBLookupComboBox::setDataBinding(dataset::DataSource *source, const QString &fieldName)
{
    dataLink_->bind(source, fieldName);
}

void DBLookupComboBox::reloadList()
{
    // Rebuilding changes the current entry several times; the signals stay quiet and showKey
    // restores the selection from key_.
    const QSignalBlocker quiet(this);
    clear();
    dataset::DataSet *ds = listLink_->dataSet();
    if (ds && ds->active()) {
        const dataset::Field *key = ds->findField(keyField_);
        const dataset::Field *text = ds->findField(listField_);
        if (key && text)
            for (int row = 0; row < ds->recordCount(); ++row)
                addItem(ds->displayText(row, text->index()), ds->value(row, key->index()));
    }
    showKey();
}

void DBLookupComboBox::showKey()
{
    // A null key or one not in the list shows blank, but key_ is kept, so a later reload can still
    // find it.
    int index = -1;
    if (!key_.isNull())
        for (int i = 0; i < count() && index < 0; ++i)
            if (sameKey(itemData(i), key_))
                index = i;
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
}

void DBLookupComboBox::locateList()
{
    dataset::DataSet *ds = listLink_->dataSet();
    if (ds && ds->active() && !key_.isNull() && ds->findField(keyField_))
        ds->locate(keyField_, key_);
}

void DBLookupComboBox::setKeyValue(const QVariant &key)
{
    // Set before the list dataset moves, so a reload caused by that move already selects the new
    // key.
    key_ = key;
    locateList();
    showKey();
}

void DBLookupComboBox::choose(const QVariant &key)
{
    setKeyValue(key);
    // Written before closeUp, so its listeners find the field up to date.
    writeField();
    emit closeUp();
}

// Another record shows its key; within a record, only a change of the bound field itself does (a
// key the screen set stays while other fields change).
void DBLookupComboBox::followField(bool recordChanged)
{
    const dataset::Field *f = dataLink_->field();
    if (!f)
        return;
    const QVariant value = f->dataSet().currentRow() >= 0 ? f->value() : QVariant();
    // If the field holds 5 and the screen sets key 7, a change elsewhere in the record finds 5
    // again and leaves 7 showing.
    if (!recordChanged && sameKey(value, fieldValue_))
        return;
    fieldValue_ = value;
    if (!sameKey(value, key_))
        setKeyValue(value);
}

void DBLookupComboBox::writeField()
{
    dataset::Field *f = dataLink_->field();
    auto *cache = f ? qobject_cast<dataset::ClientDataSet *>(&f->dataSet()) : nullptr;
    // An unchanged key stops here, so choosing the same entry again does not put the record into
    // edit.
    if (!cache || cache->currentRow() < 0 || sameKey(f->value(), key_))
        return;
    // Without autoEdit a browsed record stays in Browse and the field is left alone; a record
    // already being edited or inserted takes the key directly.
    if (cache->state() == dataset::DataSetState::Browse && dataLink_->source()->autoEdit())
        cache->edit();
    if (cache->state() != dataset::DataSetState::Browse)
        f->setValue(key_);
}

void DBLookupComboBox::showPopup()
{
    // Emitted before the list opens, so a handler can still change what it offers.
    runHandler([this] { emit dropDown(); });
    QComboBox::showPopup();
}

void DBLookupComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // Opening the box's own list takes the focus too, and that is not leaving it.
    if (event->reason() != Qt::PopupFocusReason)
        runHandler([this] { emit exited(); });
}

} // namespace framework
