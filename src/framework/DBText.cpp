/*
 * Shows a field read-only: FieldLink calls showField on each change it follows, and the label text
 * is rebuilt from the field.
 */
#include "framework/DBText.h"

#include "dataset/DataSet.h"
#include "framework/FieldLink.h"

namespace framework {

DBText::DBText(const QString &name, QWidget *parent) : QLabel(parent), link_(new FieldLink(this, [this](bool) { showField(); }))
{
    setObjectName(name);
}

void DBText::setDataBinding(dataset::DataSource *source, const QString &fieldName) { link_->bind(source, fieldName); }

dataset::DataSource *DBText::DataSource() const { return link_->source(); }

const QString &DBText::DataField() const { return link_->fieldName(); }

void DBText::showField()
{
    const dataset::DataSet *ds = link_->dataSet();
    const dataset::Field *f = link_->field();
    // A non-null f implies a non-null ds, because field() finds nothing without an open dataset.
    setText(f && ds->currentRow() >= 0 ? f->displayText() : QString());
}

} // namespace framework
