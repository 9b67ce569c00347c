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
void paintBackground(QPainter *painter, QStyleOptionViewItem option, const QModelIndex &index,
                     const QStyledItemDelegate &delegate)
{
    option.text.clear();
    option.features &= ~QStyleOptionViewItem::HasDisplay;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
}

} // namespace

ImageColumnDelegate::ImageColumnDelegate(QHash<QString, QPixmap> images, QObject *parent)
    : QStyledItemDelegate(parent), images_(std::move(images))
{
}

void ImageColumnDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    paintBackground(painter, opt, index, *this);
    const QPixmap image = images_.value(index.data().toString());
    if (image.isNull())
        return;
    QRect target(QPoint(), image.size().boundedTo(option.rect.size()));
    target.moveCenter(option.rect.center());
    painter->drawPixmap(target, image);
}

CheckColumnDelegate::CheckColumnDelegate(std::function<bool(const QModelIndex &)> isChecked,
                                         std::function<void(const QModelIndex &)> toggle, QObject *parent)
    : QStyledItemDelegate(parent), isChecked_(std::move(isChecked)), toggle_(std::move(toggle))
{
}

void CheckColumnDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    paintBackground(painter, opt, index, *this);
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
    const bool clicked = event->type() == QEvent::MouseButtonRelease
                         && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
                         && option.rect.contains(static_cast<QMouseEvent *>(event)->position().toPoint());
    const bool space = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    if (!clicked && !space)
        return false;
    toggle_(index);
    return true;
}

NumberEditDelegate::NumberEditDelegate(std::function<void(const QModelIndex &, const QString &)> write, QObject *parent)
    : QStyledItemDelegate(parent), write_(std::move(write))
{
}

QWidget *NumberEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("editorCelula"));
    editor->setFrame(false);
    editor->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    return editor;
}

void NumberEditDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::EditRole);
    QLocale locale = moduleLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    static_cast<QLineEdit *>(editor)->setText(
        value.isNull() ? QString() : locale.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest));
}

void NumberEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    write_(index, static_cast<QLineEdit *>(editor)->text());
}

PickListDelegate::PickListDelegate(QStringList items, QObject *parent)
    : QStyledItemDelegate(parent), items_(std::move(items))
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
    painter.drawRect(0, 0, size - 1, size - 1);
    return square;
}

} // namespace framework
