#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace framework {

// The caption beside a field of a form: right-aligned against its field, centred on its line.
QLabel *fieldCaption(const QString &text, QWidget *parent);
// `widget`, named so that tests and saved layouts find it.
template <typename Widget> Widget *named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}
// An empty page of a page control, named so that tests and saved layouts find it.
QWidget *namedPage(const QString &name, QWidget *parent);

} // namespace framework
