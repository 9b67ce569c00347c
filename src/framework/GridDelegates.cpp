/*
 * Paints grid cells and edits them. A plain text cell is painted from a cache of shaped lines,
 * while cells needing more are left to the style; pictures and check boxes are drawn over the same
 * text-free background. The number and pick-list editors inherit the text painting and differ in
 * where an edit goes: the first hands its text to a callback, the second stores the choice in the
 * model. A check cell opens no editor here: it handles the click or key itself and leaves the
 * change to its toggle callback.
 */
#include "framework/GridDelegates.h"

#include "framework/ModuleLocale.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace framework {

namespace {

// The cell's background and selection as the view would draw them, without the text.
void paintBackground(QPainter *painter, QStyleOptionViewItem option)
{
    // The option is a by-value copy, so the caller still has its text to draw afterwards.
    option.text.clear();
    option.features &= ~QStyleOptionViewItem::HasDisplay;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
}

// Where a line of `size` goes in `rect`: aligned as the style aligns a laid-out line, at fractions
// of a pixel.
QPointF placed(const QSizeF &size, const QRect &rect, Qt::Alignment alignment)
{
    // Left and top are the defaults. A 30 x 14 line in a 100 x 20 rectangle at the origin, aligned
    // right and vertically centred, lands at (70, 3).
    QPointF at = rect.topLeft();
    if (alignment & Qt::AlignRight)
        at.rx() += rect.width() - size.width();
    else if (alignment & Qt::AlignHCenter)
        at.rx() += (rect.width() - size.width()) / 2;
    if (alignment & Qt::AlignBottom)
        at.ry() += rect.height() - size.height();
    else if (alignment & Qt::AlignVCenter)
        at.ry() += (rect.height() - size.height()) / 2;
    return at;
}

} // namespace

void TextCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The drawing below handles one line of text and nothing else: no indicator, icon, wrapping or
    // focus frame. A style sheet may also change colours and spacing that it does not consult.
    const bool styled = (opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                                         QStyleOptionViewItem::WrapText)) ||
                        (opt.state & (QStyle::State_HasFocus | QStyle::State_Editing)) || !opt.showDecorationSelected ||
                        opt.text.contains(u'\n') || opt.text.contains(QChar::LineSeparator) ||
                        style->inherits("QStyleSheetStyle");
    if (styled) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    paintBackground(painter, opt);
    if (opt.text.isEmpty())
        return;
    // Enabled cells of an inactive window take the Inactive colours, so the text matches the
    // background the style paints there.
    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    // The same side margin as QCommonStyle gives item text, so that cells drawn either way line
    // up.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    // The reference points into the cache and must be used before another call to shaped, which
    // may evict the entry.
    const QStaticText &text = shaped(opt.text, opt.font, opt.fontMetrics, textRect.width(), opt.textElideMode);
    // visualAlignment swaps left and right for right-to-left layouts, so placed can work with
    // plain sides.
    const QPointF at = placed(text.size(), textRect, QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setFont(opt.font);
    painter->setPen(
        opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawStaticText(at, text);
    painter->restore();
}

const QStaticText &TextCellDelegate::shaped(const QString &text, const QFont &font, const QFontMetrics &metrics,
                                            int width, Qt::TextElideMode mode) const
{
    // Everything that alters the shaped line is in the key: font, width, elide mode and text.
    // Colour is left out because the painter's pen supplies it, which lets a selected cell reuse
    // the same entry.
    const QString key = font.key() + u'\x1f' + QString::number(width) + u'\x1f' + QString::number(int(mode)) + u'\x1f' +
                        text;
    if (QStaticText *kept = shapedTexts_.object(key))
        return *kept;
    auto *made = new QStaticText(metrics.elidedText(text, mode, width));
    // Stops text that looks like markup from being laid out as rich text; it has to precede
    // prepare, which does the layout.
    made->setTextFormat(Qt::PlainText);
    made->prepare(QTransform(), font);
    // The cache takes ownership and drops the least recently used entries when full. Each costs 1
    // against a limit of 4000, so the new one survives its own insertion and can be returned.
    shapedTexts_.insert(key, made);
    return *made;
}

ImageColumnDelegate::ImageColumnDelegate(QHash<QString, QPixmap> images, QObject *parent)
    : QStyledItemDelegate(parent), images_(std::move(images))
{
}

void ImageColumnDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    paintBackground(painter, opt);
    // A text with no picture yields a null pixmap, and the cell keeps just its background.
    const QPixmap image = images_.value(index.data().toString());
    if (image.isNull())
        return;
    // Width and height are limited separately and the pixmap is scaled into the result: 32 x 16 in
    // a 20 x 20 cell is drawn 20 x 16, while smaller pictures keep their size.
    QRect target(QPoint(), image.size().boundedTo(option.rect.size()));
    target.moveCenter(option.rect.center());
    painter->drawPixmap(target, image);
}

// isChecked is called on every paint without a test, so it must be set; toggle may be empty, which
// makes the column read-only.
CheckColumnDelegate::CheckColumnDelegate(std::function<bool(const QModelIndex &)> isChecked,
                                         std::function<void(const QModelIndex &)> toggle, QObject *parent)
    : QStyledItemDelegate(parent), isChecked_(std::move(isChecked)), toggle_(std::move(toggle))
{
}

void CheckColumnDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    paintBackground(painter, opt);
    QStyleOptionButton box;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QSize indicator(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget),
                          style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget));
    box.rect = QRect(QPoint(), indicator);
    box.rect.moveCenter(option.rect.center());
    box.state = QStyle::State_Enabled | (isChecked_(index) ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}

bool CheckColumnDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    if (!toggle_)
        return false;
    // Acts on the button's release inside the cell, not on the press, so one click toggles once.
    const bool clicked = event->type() == QEvent::MouseButtonRelease
                         && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
                         && option.rect.contains(static_cast<QMouseEvent *>(event)->position().toPoint());
    const bool space = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    if (!clicked && !space)
        return false;
    toggle_(index);
    // True tells the view the event was handled. The model parameter goes unused: toggle_ must
    // make the change itself.
    return true;
}

NumberEditDelegate::NumberEditDelegate(std::function<void(const QModelIndex &, const QString &)> write, QObject *parent)
    : TextCellDelegate(parent), write_(std::move(write))
{
}

QWidget *NumberEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("editorCelula"));
    editor->setFrame(false);
    // Taken from the model so that the number keeps its side of the cell when the editor opens.
    editor->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    return editor;
}

void NumberEditDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::EditRole);
    QLocale locale = moduleLocale();
    // Group separators are left out to keep the text easy to retype, and the shortest precision
    // drops padding zeros: 1234.50 is offered with one decimal.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    static_cast<QLineEdit *>(editor)->setText(
        value.isNull() ? QString() : locale.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest));
}

// Hands over the text as typed, unparsed and possibly empty; nothing is stored in the model here.
void NumberEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    write_(index, static_cast<QLineEdit *>(editor)->text());
}

PickListDelegate::PickListDelegate(QStringList items, QObject *parent)
    : TextCellDelegate(parent), items_(std::move(items))
{
}

QWidget *PickListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    box->addItems(items_);
    return box;
}

void PickListDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    // findText gives -1 for a value outside items_, which leaves the box with nothing selected.
    box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
}

void PickListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    model->setData(index, static_cast<QComboBox *>(editor)->currentText());
}

QPixmap legendSquare(const QColor &colour, int size)
{
    QPixmap square(size, size);
    square.fill(colour);
    QPainter painter(&square);
    painter.setPen(colour.darker(180));
    // An outline drawn with a one-pixel pen covers one pixel more than its width, so size 12 needs
    // 11 to touch pixels 0 to 11.
    painter.drawRect(0, 0, size - 1, size - 1);
    return square;
}

} // namespace framework
