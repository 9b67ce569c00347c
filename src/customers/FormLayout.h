#pragma once

#include "framework/ToolButton.h"

#include <QList>
#include <QString>

class QGridLayout;
class QToolButton;
class QWidget;
class TkwPesquisa;

namespace customers {

// Rows of captioned controls, the captions in a column of their own, as the customer windows lay
// out their fields.
class FormLayout {
public:
    explicit FormLayout(QWidget *container);
    // One row: the caption, then the controls side by side (the first ones stretch, those with a
    // fixed width do not).
    void row(const QString &caption, const QList<QWidget *> &controls);

private:
    QWidget *container_;
    QGridLayout *grid_;
    int rows_ = 0;
};

QWidget *caption(const QString &text, QWidget *parent);
// `widget` with a fixed width; returns it.
QWidget *fixedWidth(QWidget *widget, int width);
// A code box with its search button beside it, the box `width` pixels wide.
QWidget *withButton(QWidget *box, TkwPesquisa *button, int width);
TkwPesquisa *searchButton(const QString &name, QWidget *parent);
// A small button of a group's button row: glyph and caption, the caption also as its hint.
QToolButton *panelButton(const QString &name, const QString &caption, framework::Glyph glyph, QWidget *parent);

} // namespace customers
