#pragma once

#include "dataset/TableModel.h"

#include <QFrame>
#include <QHash>
#include <QPixmap>
#include <functional>
#include <vector>

class QAbstractItemDelegate;
class QGridLayout;
class QTableView;

namespace dataset {
class DataSource;
}
namespace host {
struct GridStyleSheet;
}

namespace framework {

class GridFooter;

// A read-only table view over a dataset's binding point: the columns a screen configures (found
// by their name or their field's name), optional footer summaries, per-cell colours, picture and
// check-box columns, and the shared style sheets. The agent works in table(): it takes the focus,
// and its current row follows the dataset's and moves it.
class GridView : public QFrame {
    Q_OBJECT
public:
    using Summary = dataset::TableModel::Summary;
    using Cell = dataset::TableModel::Cell;
    using CellStyle = dataset::TableModel::CellStyle;

    explicit GridView(QWidget *parent = nullptr);
    ~GridView() override;

    QTableView *table() const { return table_; }
    void setDataSource(dataset::DataSource &source);
    dataset::TableModel *model() const { return model_; }

    // Columns in the order added; width 0 fits the caption.
    int addColumn(const QString &name, const QString &fieldName, const QString &caption = {}, int width = 0);
    int columnIndex(const QString &column) const; // by name or field name; -1 when absent
    int columnCount() const { return int(columns_.size()); }
    void setColumnVisible(const QString &column, bool visible);
    bool isColumnVisible(const QString &column) const;
    void setColumnWidth(const QString &column, int width);
    int columnWidth(const QString &column) const;
    void setColumnCaption(const QString &column, const QString &caption);
    // The shown columns share the grid's width in proportion to their widths, whatever its size
    // (no horizontal scrolling).
    void setColumnAutoWidth(bool on);

    void setFooterSummary(const QString &column, Summary summary, const QString &format = {});
    void setFooterVisible(bool visible);
    bool isFooterVisible() const;
    QString footerText(const QString &column) const;

    // A legend picture per cell text, instead of the text.
    void setImageColumn(const QString &column, QHash<QString, QPixmap> images);
    // A check box, ticked when the value equals `checked`; editable ones write `checked` or
    // `unchecked` into the row (putting the dataset in edit), as typing into the cell would, and
    // with `postAtOnce` post the row right after (a selection mark that is never left pending).
    void setCheckColumn(const QString &column, const QVariant &checked = 1, const QVariant &unchecked = 0,
                        bool editable = false, bool postAtOnce = false);
    // A column the agent types numbers into (in the module's notation; an empty cell is null). When
    // the agent leaves the cell, `validate` judges the value typed: a non-empty answer refuses it
    // (the agent is told, and the cell keeps its value); otherwise the value goes into the row,
    // which stays in edit until it is posted (moving to another row posts it).
    using Validator = std::function<QString(const QVariant &typed)>;
    void setNumberEditColumn(const QString &column, Validator validate = {});
    // Cells of the column take typing, or with a pick list a choice from a drop-down list of its
    // texts; the value goes to the row as typing into a bound edit does (TableModel::setData).
    void setColumnEditable(const QString &column, const QStringList &pickList = {});
    // Locks (or unlocks) every editable column.
    void setCellsReadOnly(bool on);
    bool cellsReadOnly() const;
    bool editsCells() const; // some column is editable and the cells are not locked
    void setColumnAlignment(const QString &column, Qt::Alignment alignment);
    // Enter moves to the next cell of the row (from the last one to the next row), not to the
    // next control of the window.
    void setEnterMovesToNextCell(bool on) { enterMovesToNextCell_ = on; }
    // The next shown cell to the right, or on the next row its first cell the agent types into; an
    // open editor hands its value over first.
    void moveToNextCell();
    // The grid `widget` belongs to when Enter moves within it; null otherwise.
    static GridView *enterMovesWithin(QWidget *widget);
    // A taller column header, whose captions wrap.
    void setHeaderHeight(int height);

    // Column changes made while one of these lives reach the tables once, when the last one ends:
    // a screen that shows, hides and captions many columns lays them out a single time.
    class ColumnChanges {
    public:
        explicit ColumnChanges(GridView &grid);
        ~ColumnChanges();
        ColumnChanges(const ColumnChanges &) = delete;
        ColumnChanges &operator=(const ColumnChanges &) = delete;

    private:
        GridView &grid_;
    };

    // Text and background colours (and font) per cell, decided by the screen while drawing.
    void setCellStyle(std::function<void(const Cell &, CellStyle &)> handler);

    // "Default" for plain views, "Default2" for banded views; false for an unknown name.
    bool setStyleSheetName(const QString &name);
    const QString &styleSheetName() const { return styleSheetName_; }

protected:
    // Every member has a default, so that a brace list names only the leading ones it sets.
    struct ColumnSetup {
        QString name{};
        QString fieldName{};
        QString caption{};
        int width = 0;
        bool visible = true;
        int band = -1;
        Summary footer = Summary::None;
        QString footerFormat{};
        QAbstractItemDelegate *delegate = nullptr; // picture, check box, editor or pick list; owned by the view
        bool editable = false;
        Qt::Alignment alignment{};
    };

    // Adds a column after the last one of its band (banded views keep each band's columns together).
    int insertColumn(ColumnSetup setup);
    ColumnSetup &setup(const QString &column);
    const ColumnSetup &setup(const QString &column) const;
    const std::vector<ColumnSetup> &columnSetups() const { return columns_; }
    // Widths and visibility for the table, after every change of columns or rows.
    void applyColumnLayout();
    void fitToViewport(std::vector<int> &widths) const;
    virtual bool isShown(const ColumnSetup &column) const { return column.visible; }
    // The widths the table gets, by column; 0 asks for the default width.
    virtual std::vector<int> layoutWidths() const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    int defaultWidth(const ColumnSetup &column) const;
    virtual void applyStyleSheet(const host::GridStyleSheet &sheet);
    QGridLayout *gridLayout() const { return layout_; }
    // The leading columns that stay at the left edge while the others scroll.
    void setFixedColumnCount(int count);
    virtual void fixedColumnsChanged(int count) {}

private:
    void pushColumns();
    void setDelegate(ColumnSetup &column, QAbstractItemDelegate *delegate);
    static QAbstractItemDelegate *fixedDelegate(const ColumnSetup &column);
    void attachFixedTable();
    void placeFixedTable();
    bool checked(const QModelIndex &index, const QVariant &checkedValue) const;
    void toggle(const QModelIndex &index, const QVariant &checkedValue, const QVariant &uncheckedValue, bool post);
    void writeTyped(const QModelIndex &index, const QString &typed, const Validator &validate);

    QTableView *table_;
    QTableView *fixed_; // over the table's left edge, showing the fixed columns
    int fixedColumns_ = 0;
    GridFooter *footer_;
    QGridLayout *layout_;
    dataset::TableModel *model_ = nullptr;
    std::function<void(const Cell &, CellStyle &)> cellStyle_;
    std::vector<ColumnSetup> columns_;
    QString styleSheetName_;
    bool applyingLayout_ = false;
    int columnChangesHeld_ = 0;
    bool columnsPending_ = false; // held back: the model's columns and the delegates
    bool layoutPending_ = false;  // held back: the tables' widths and hidden columns
    bool footerVisible_ = false;
    bool columnAutoWidth_ = false;
    bool enterMovesToNextCell_ = false;
    bool cellsReadOnly_ = false;
};

} // namespace framework
