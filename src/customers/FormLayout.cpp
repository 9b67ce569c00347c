/*
 * Lays out captioned rows in a two-column grid installed on a container, and builds the small
 * widgets that go into those rows. Successive calls to row fill successive grid rows, so the order
 * of calls is the order on screen. The free helpers return the widget they made or changed, so
 * they can be nested inside the list of controls given to a row.
 */
#include "customers/FormLayout.h"

#include "framework/kwPesquisa.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace customers {

FormLayout::FormLayout(QWidget *container) : container_(container), grid_(new QGridLayout(container))
{
    grid_->setHorizontalSpacing(6);
    grid_->setVerticalSpacing(4);
    grid_->setColumnStretch(1, 1);
}

void FormLayout::row(const QString &text, const QList<QWidget *> &controls)
{
    grid_->addWidget(caption(text, container_), rows_, 0);
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    bool stretches = false;
    for (QWidget *control : controls) {
        // Equal minimum and maximum widths are what setFixedWidth leaves behind, so a control must
        // get its fixed width before it is passed here.
        const bool fixed = control->minimumWidth() == control->maximumWidth() || qobject_cast<QLabel *>(control);
        line->addWidget(control, fixed ? 0 : 1);
        stretches = stretches || !fixed;
    }
    // With fixed controls only, a trailing stretch takes the spare width and keeps them packed at
    // the left.
    if (!stretches)
        line->addStretch(1);
    grid_->addLayout(line, rows_, 1);
    // Rows keep to the top; what is left over goes below the last one.
    grid_->setRowStretch(rows_, 0);
    grid_->setRowStretch(++rows_, 1);
}

QWidget *caption(const QString &text, QWidget *parent) { return new QLabel(text, parent); }

QWidget *fixedWidth(QWidget *widget, int width)
{
    widget->setFixedWidth(width);
    return widget;
}

QWidget *withButton(QWidget *box, TkwPesquisa *button, int width)
{
    // The pair takes the box's current parent, so that parent has to be read before the box is
    // moved into the pair.
    auto *pair = new QWidget(box->parentWidget());
    auto *line = new QHBoxLayout(pair);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(1);
    box->setParent(pair);
    button->setParent(pair);
    box->setFixedWidth(width);
    line->addWidget(box);
    line->addWidget(button);
    // The pair itself has no fixed width, so row lets it stretch; this keeps box and button
    // together at its left.
    line->addStretch(1);
    return pair;
}

TkwPesquisa *searchButton(const QString &name, QWidget *parent)
{
    auto *button = new TkwPesquisa(parent);
    button->setObjectName(name);
    return button;
}

QToolButton *panelButton(const QString &name, const QString &text, framework::Glyph glyph, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(text);
    button->setIcon(framework::glyph(glyph));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace customers
