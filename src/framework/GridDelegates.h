#pragma once

#include <QCache>
#include <QHash>
#include <QPixmap>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <functional>

namespace framework {

// A grid cell's text on one line, drawn where the style draws an item's text. Shaping the text
// was most of the cost of painting a grid, and a grid paints the same texts over and over (its
// page shown again, a row selected): the texts are shaped once, at the width of their column,
// and kept. Cells with a check box, a picture, wrapped or multi-line text, the focus or an
// editor, views that highlight only the text of selected cells, and views under a style sheet,
// are drawn by the style.
class TextCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // The text shaped for `font`, elided to `width`.
    const QStaticText &shaped(const QString &text, const QFont &font, const QFontMetrics &metrics, int width,
                              Qt::TextElideMode mode) const;

    mutable QCache<QString, QStaticText> shapedTexts_{4000};
};

// Shows a picture instead of the cell's text: the picture kept for that text (a legend code).
class ImageColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ImageColumnDelegate(QHash<QString, QPixmap> images, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QHash<QString, QPixmap> images_;
};

// Shows a check box for the cell's value; a click or the space bar toggles it when `toggle` is set.
class CheckColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CheckColumnDelegate(std::function<bool(const QModelIndex &)> isChecked,
                        std::function<void(const QModelIndex &)> toggle, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    std::function<bool(const QModelIndex &)> isChecked_;
    std::function<void(const QModelIndex &)> toggle_;
};

// An editor for a number cell: a line edit showing the value in the module's notation (empty for
// null), whose text goes to `write` when the agent leaves it; `write` decides what is kept.
class NumberEditDelegate : public TextCellDelegate {
    Q_OBJECT
public:
    NumberEditDelegate(std::function<void(const QModelIndex &, const QString &typed)> write, QObject *parent);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    std::function<void(const QModelIndex &, const QString &)> write_;
};

// Edits a cell with a drop-down list of fixed texts; the chosen text goes to the model.
class PickListDelegate : public TextCellDelegate {
    Q_OBJECT
public:
    PickListDelegate(QStringList items, QObject *parent);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QStringList items_;
};

// A small square of one colour with a dark border, for legends drawn by the screens.
QPixmap legendSquare(const QColor &colour, int size = 12);

} // namespace framework
