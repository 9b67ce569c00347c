/*
 * Creates small form widgets owned by the parent passed in; with a null parent, ownership falls to
 * the caller.
 */
#include "framework/FormParts.h"

#include <QLabel>

namespace framework {

QLabel *fieldCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QWidget *namedPage(const QString &name, QWidget *parent) { return named(new QWidget(parent), name); }

} // namespace framework
