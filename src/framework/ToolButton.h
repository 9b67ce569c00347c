#pragma once

#include <QToolButton>

namespace framework {

// The flat button of every toolbar: glyph above a bold navy caption, hint on hover.
class ToolButton : public QToolButton {
    Q_OBJECT
public:
    ToolButton(const QString &name, const QString &caption, const QString &hint, const QIcon &glyph,
               QWidget *parent = nullptr);
};

// Glyphs of the base windows' buttons.
enum class Glyph { Leave, New, Save, Ok, Cancel, Search, Find };
QIcon glyph(Glyph which);

} // namespace framework
