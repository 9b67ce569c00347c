/*
 * Tracks whether a text control holds typing that has not reached the field. While typed_ is set,
 * changes to the row do not overwrite the text; writing it, or the end of editing, clears the flag
 * and shows the field again.
 */
#include "framework/FieldBinding.h"

#include "dataset/Field.h"
#include "framework/EditLink.h"

namespace framework {

FieldBinding::FieldBinding(QObject *control, std::function<QString()> read, std::function<void(const QString &)> show)
    : QObject(control), read_(std::move(read)), show_(std::move(show)),
      link_(new EditLink(
          this, [this] { followField(); }, [this] { writeTyped(); }))
{
}

void FieldBinding::setDataBinding(dataset::DataSource *source, const QString &fieldName)
{
    link_->bind(source, fieldName);
}

dataset::DataSource *FieldBinding::source() const { return link_->source(); }
const QString &FieldBinding::fieldName() const { return link_->fieldName(); }
dataset::Field *FieldBinding::field() const { return link_->field(); }

// A row no longer edited (posted, cancelled, left) drops what was typed and not written.
void FieldBinding::followField()
{
    if (!link_->editing())
        typed_ = false;
    showField();
}

void FieldBinding::showField()
{
    if (typed_)
        return;
    const dataset::Field *f = field();
    showing_ = true;
    show_(f ? f->asString() : QString());
    showing_ = false;
}

// When the dataset refuses to go into edit, typed_ stays false, so the next change followed
// replaces the text.
void FieldBinding::startEditing() { typed_ = link_->startEditing(); }

void FieldBinding::writeField() { link_->write(); }

void FieldBinding::writeTyped()
{
    if (!typed_)
        return;
    // Must be cleared before showField, which returns early while it is set. EditLink suppresses
    // its own redisplay during a write, so the call below is needed.
    typed_ = false;
    const QString text = read_();
    if (dataset::Field *f = field())
        f->setValue(text.isEmpty() ? QVariant() : QVariant(text));
    showField(); // the field's own notation of what was typed
}

} // namespace framework
