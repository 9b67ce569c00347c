#include "framework/ToolButton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QStyle>

namespace framework {

namespace {
constexpr int buttonWidth = 65;
constexpr int glyphSize = 16;
} // namespace

ToolButton::ToolButton(const QString &name, const QString &caption, const QString &hint, const QIcon &glyph,
                       QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setText(caption);
    setToolTip(hint);
    setIcon(glyph);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus); // speed buttons never take the focus from the edit boxes
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(glyphSize, glyphSize));
    setStyleSheet(QStringLiteral("QToolButton { color: #000080; font-weight: bold; padding: 1px; }"
                                 "QToolButton:disabled { color: #808080; }"));
    // A caption wider than the button widens it rather than being cut.
    QFont bold = font();
    bold.setBold(true);
    const int captionWidth = QFontMetrics(bold).horizontalAdvance(QString(caption).remove(u'&')) + 8;
    setFixedWidth(qMax(buttonWidth, captionWidth));
}

QIcon glyph(Glyph which)
{
    // The style reads its standard icons from image files on every request; windows made for one
    // action (a detail dialog) ask for theirs each time they open. Kept for the process, never freed
    // after the application object (an icon's pixmaps need it).
    static auto *icons = new QHash<Glyph, QIcon>; // NOLINT(cppcoreguidelines-owning-memory): see above
    const auto known = icons->constFind(which);
    if (known != icons->constEnd())
        return *known;
    QStyle *style = QApplication::style();
    QIcon icon;
    switch (which) {
    case Glyph::Leave: icon = style->standardIcon(QStyle::SP_DialogCloseButton); break;
    case Glyph::New: icon = style->standardIcon(QStyle::SP_FileIcon); break;
    case Glyph::Save: icon = style->standardIcon(QStyle::SP_DialogSaveButton); break;
    case Glyph::Ok: icon = style->standardIcon(QStyle::SP_DialogApplyButton); break;
    case Glyph::Cancel: icon = style->standardIcon(QStyle::SP_DialogCancelButton); break;
    case Glyph::Search: icon = style->standardIcon(QStyle::SP_FileDialogContentsView); break;
    case Glyph::Find: icon = style->standardIcon(QStyle::SP_FileDialogDetailedView); break;
    }
    icons->insert(which, icon);
    return icon;
}

} // namespace framework
