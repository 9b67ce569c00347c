#include "framework/ToolButton.h"

#include <QApplication>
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
    setFixedWidth(buttonWidth);
}

QIcon glyph(Glyph which)
{
    QStyle *style = QApplication::style();
    switch (which) {
    case Glyph::Leave: return style->standardIcon(QStyle::SP_DialogCloseButton);
    case Glyph::New: return style->standardIcon(QStyle::SP_FileIcon);
    case Glyph::Save: return style->standardIcon(QStyle::SP_DialogSaveButton);
    case Glyph::Ok: return style->standardIcon(QStyle::SP_DialogApplyButton);
    case Glyph::Cancel: return style->standardIcon(QStyle::SP_DialogCancelButton);
    case Glyph::Search: return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case Glyph::Find: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    }
    return {};
}

} // namespace framework
