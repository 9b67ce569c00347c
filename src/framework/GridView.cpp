/*
 * Shows a data source in a table, with an optional second table laid over its left edge for fixed
 * columns and an optional footer below. The column setups in columns_ are the master copy: setters
 * change them, pushColumns() hands them to the model and the delegates to both tables, and
 * applyColumnLayout() then sets visibility and widths. Both can be held back by a ColumnChanges
 * object and run once at its end. Columns may be set up before there is a data source, because
 * setDataSource() pushes them again. Edits go from a delegate's callback through the model or the
 * data set inside runHandler().
 */
#include "framework/GridView.h"

#include "dataset/ClientDataSet.h"
#include "dataset/CurrentRowLink.h"
#include "dataset/DataSource.h"
#include "dataset/Error.h"
#include "dataset/Value.h"
#include "framework/GridDelegates.h"
#include "framework/GridStrips.h"
#include "framework/GridStyle.h"
#include "framework/GridTable.h"
#include "framework/Handlers.h"
#include "framework/ModuleLocale.h"
#include "framework/Prompts.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <utility>

namespace framework {

// The fixed table is a child of the main table, so it lies on top of it and is placed in its
// coordinates. Neither it nor its header takes part in the layout.
GridView::GridView(QWidget *parent)
    : QFrame(parent), table_(new GridTable(this)), fixed_(new GridTable(table_)),
      footer_(new GridFooter(*table_, this)), layout_(new QGridLayout(this))
{
    table_->setObjectName(QStringLiteral("table"));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setMinimumSectionSize(8); // legend columns are 24 px
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Remembers a width the user drags. Changes made by applyColumnLayout() are ignored, or a
    // fitted width, or the 0 reported for a column being hidden, would overwrite the configured
    // one.
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!applyingLayout_ && logical < int(columns_.size()))
            columns_[std::size_t(logical)].width = size;
    });
    setFocusProxy(table_);

    fixed_->setObjectName(QStringLiteral("fixedColumns"));
    fixed_->setFocusPolicy(Qt::NoFocus);
    fixed_->verticalHeader()->hide();
    fixed_->setFrameShape(QFrame::NoFrame);
    fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fixed_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fixed_->setWordWrap(false);
    fixed_->horizontalHeader()->setHighlightSections(false);
    fixed_->horizontalHeader()->setMinimumSectionSize(8);
    fixed_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fixed_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fixed_->hide();
    // The two scroll bars drive each other. This does not loop, because setValue() emits nothing
    // when the value is already the same.
    connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, fixed_->verticalScrollBar(), &QScrollBar::setValue);
    connect(fixed_->verticalScrollBar(), &QScrollBar::valueChanged, table_->verticalScrollBar(), &QScrollBar::setValue);
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (logical < fixedColumns_) {
            fixed_->setColumnWidth(logical, size);
            placeFixedTable();
        }
    });
    // eventFilter() uses the table's events to place the fixed table and the viewport's to refit
    // automatic widths.
    table_->installEventFilter(this);
    table_->viewport()->installEventFilter(this);

    // The callbacks look at model_ when the footer paints, so they work before there is a model
    // and after it has been replaced.
    footer_->text = [this](int column) { return model_ ? model_->footerText(column) : QString(); };
    footer_->alignment = [this](int column) {
        const dataset::Field *field = model_ ? model_->fieldAt(column) : nullptr;
        return field && field->isNumeric() ? Qt::AlignRight : Qt::AlignLeft;
    };
    footer_->hide();

    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(table_, 1, 0);
    layout_->addWidget(footer_, 2, 0);
    // Comes last because it styles both tables and the footer, which must exist by then.
    setStyleSheetName(QStringLiteral("Default"));
}

GridView::~GridView() = default;

// May be called again with another source: the old model is deleted, and its signal connections go
// with it. Handlers, columns and the read-only state live in the grid and are given to the new
// model.
void GridView::setDataSource(dataset::DataSource &source)
{
    delete model_;
    model_ = new dataset::TableModel(source, this);
    model_->cellStyle = cellStyle_;
    pushColumns();
    connect(model_, &QAbstractItemModel::modelReset, this, &GridView::applyColumnLayout);
    connect(model_, &dataset::TableModel::footerChanged, footer_, qOverload<>(&QWidget::update));
    auto *link = new dataset::CurrentRowLink(*table_, *model_);
    // Has to follow the link, since it shares the main table's selection model and that must
    // belong to the new model.
    attachFixedTable();
    // Rethrows the stored exception inside runHandler(), so an error from the link is handled like
    // one thrown by an edit in this grid.
    link->onError = [](std::exception_ptr error) { runHandler([&] { std::rethrow_exception(error); }); };
    model_->onError = [](const QString &message) { showError(message); };
    model_->setReadOnly(cellsReadOnly_);
    // The layout done within pushColumns() came before the fixed table had this model, so it is
    // repeated now.
    applyColumnLayout();
}

int GridView::addColumn(const QString &name, const QString &fieldName, const QString &caption, int width)
{
    return insertColumn({name, fieldName, caption, width});
}

// Without a band the column goes to the end. Otherwise it goes before the first column of a higher
// band: with bands 0, 0, 1 a new column of band 0 gets index 2. Later insertions can shift the
// returned index, and they invalidate references obtained from setup().
int GridView::insertColumn(ColumnSetup setup)
{
    auto at = columns_.end();
    if (setup.band >= 0)
        at = std::find_if(columns_.begin(), columns_.end(), [&](const ColumnSetup &c) { return c.band > setup.band; });
    // Taken before the insertion, which invalidates the iterator.
    const int index = int(at - columns_.begin());
    columns_.insert(at, std::move(setup));
    pushColumns();
    return index;
}

// Names are searched through all columns before field names, so a column's own name wins over
// another column's field of the same name. Case is ignored, the first match counts, and -1 means
// none.
int GridView::columnIndex(const QString &column) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].fieldName.compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Throws for an unknown column, so the setters built on it change nothing in that case.
GridView::ColumnSetup &GridView::setup(const QString &column)
{
    const int index = columnIndex(column);
    if (index < 0)
        throw dataset::Error(QStringLiteral("%1: coluna '%2' não encontrada.").arg(objectName(), column));
    return columns_[std::size_t(index)];
}

const GridView::ColumnSetup &GridView::setup(const QString &column) const
{
    // The cast does no harm to a const grid: the other overload only searches, and the result is
    // const again here.
    return const_cast<GridView *>(this)->setup(column);
}

void GridView::setColumnVisible(const QString &column, bool visible)
{
    setup(column).visible = visible;
    applyColumnLayout();
}

bool GridView::isColumnVisible(const QString &column) const { return setup(column).visible; }

void GridView::setColumnWidth(const QString &column, int width)
{
    setup(column).width = width;
    applyColumnLayout();
}

// Gives the configured width, or the default when none is set. With automatic widths the column on
// screen may be wider or narrower, since fitted widths are not stored.
int GridView::columnWidth(const QString &column) const
{
    const ColumnSetup &c = setup(column);
    return c.width > 0 ? c.width : defaultWidth(c);
}

void GridView::setColumnCaption(const QString &column, const QString &caption)
{
    setup(column).caption = caption;
    // The model has its own copy of the captions, and default widths depend on them, so the
    // columns are pushed in full.
    pushColumns();
}

void GridView::setFooterSummary(const QString &column, Summary summary, const QString &format)
{
    ColumnSetup &c = setup(column);
    c.footer = summary;
    c.footerFormat = format;
    pushColumns();
}

void GridView::setFooterVisible(bool visible)
{
    // Kept apart from the widget's state, because isVisible() is also false while the grid itself
    // is not on screen.
    footerVisible_ = visible;
    footer_->setVisible(visible);
}

bool GridView::isFooterVisible() const { return footerVisible_; }

QString GridView::footerText(const QString &column) const
{
    return model_ ? model_->footerText(columnIndex(column)) : QString();
}

void GridView::setImageColumn(const QString &column, QHash<QString, QPixmap> images)
{
    setDelegate(setup(column), new ImageColumnDelegate(std::move(images), this));
}

void GridView::setCheckColumn(const QString &column, const QVariant &checkedValue, const QVariant &uncheckedValue,
                              bool editable, bool postAtOnce)
{
    // Stays empty for a column that is not editable, which leaves the delegate with nothing to
    // call for a toggle.
    std::function<void(const QModelIndex &)> toggler;
    if (editable)
        toggler = [=, this](const QModelIndex &i) { toggle(i, checkedValue, uncheckedValue, postAtOnce); };
    setDelegate(setup(column), new CheckColumnDelegate(
                                  [=, this](const QModelIndex &i) { return checked(i, checkedValue); }, toggler, this));
}

void GridView::setNumberEditColumn(const QString &column, Validator validate)
{
    ColumnSetup &c = setup(column);
    c.editable = true; // before the delegate, which the fixed table then does not take
    setDelegate(c, new NumberEditDelegate(
                       [this, validate = std::move(validate)](const QModelIndex &index, const QString &typed) {
                           writeTyped(index, typed, validate);
                       },
                       this));
    // Triggers apply to the whole table; which columns are editable reaches the model through
    // pushColumns().
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    pushColumns();
}

// Takes the text typed into a number cell, checks it and writes it through the model. Nothing is
// written unless the field belongs to a ClientDataSet, the row exists and the source allows
// automatic editing.
void GridView::writeTyped(const QModelIndex &index, const QString &typed, const Validator &validate)
{
    runHandler([&] {
        const dataset::Field *field = model_ ? model_->fieldAt(index.column()) : nullptr;
        auto *cache = field ? qobject_cast<dataset::ClientDataSet *>(&field->dataSet()) : nullptr;
        const int row = model_ ? model_->dataSetRow(index.row()) : -1;
        if (!cache || row < 0 || !model_->source().autoEdit())
            return;
        // Stays an invalid QVariant when the text is empty or blank, so clearing a cell writes no
        // number, and the validator receives that same empty value.
        QVariant value;
        const QString text = typed.trimmed();
        if (!text.isEmpty()) {
            bool ok = false;
            const double number = moduleLocale().toDouble(text, &ok);
            // Also turns away infinity and not-a-number, which a conversion may accept as valid.
            if (!ok || !std::isfinite(number)) {
                showError(QStringLiteral("\"%1\" não é um número válido.").arg(text));
                return;
            }
            value = number;
        }
        // Leaving a cell as it was neither runs the validator nor starts an edit.
        if (dataset::sameValue(cache->value(row, field->index()), value))
            return;
        if (validate) {
            const QString refusal = validate(value);
            if (!refusal.isEmpty()) {
                showError(refusal);
                return;
            }
        }
        model_->setData(index, value);
    });
}

void GridView::setColumnAlignment(const QString &column, Qt::Alignment alignment)
{
    setup(column).alignment = alignment;
    pushColumns();
}

void GridView::setHeaderHeight(int height)
{
    // Room for captions of more than one line, broken at blanks or line breaks.
    for (QTableView *view : {table_, fixed_})
        view->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    table_->horizontalHeader()->setFixedHeight(height);
    placeFixedTable();
}

// The nearest grid around the widget, the widget itself included, decides alone: if it does not
// move on Enter the result is null, even when that grid stands inside another one that does.
GridView *GridView::enterMovesWithin(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *grid = qobject_cast<GridView *>(w))
            return grid->enterMovesToNextCell_ ? grid : nullptr;
    return nullptr;
}

bool GridView::checked(const QModelIndex &index, const QVariant &checkedValue) const
{
    const dataset::Field *field = model_ ? model_->fieldAt(index.column()) : nullptr;
    const int row = model_ ? model_->dataSetRow(index.row()) : -1;
    if (!field || row < 0)
        return false;
    // The checked value is first converted by the field, so that both sides of the comparison have
    // the field's type.
    return dataset::sameValue(field->dataSet().value(row, field->index()), field->coerce(checkedValue));
}

// Writes the unchecked value if the cell equals the checked one, and the checked value in any
// other case. A cell holding neither therefore becomes checked.
void GridView::toggle(const QModelIndex &index, const QVariant &checkedValue, const QVariant &uncheckedValue, bool post)
{
    runHandler([&] {
        const dataset::Field *field = model_ ? model_->fieldAt(index.column()) : nullptr;
        auto *cache = field ? qobject_cast<dataset::ClientDataSet *>(&field->dataSet()) : nullptr;
        if (!cache || !model_->source().autoEdit())
            return;
        // Read before the value is written, as it decides which of the two to write.
        const bool wasChecked = checked(index, checkedValue);
        cache->moveTo(model_->dataSetRow(index.row()));
        // A record already being edited or inserted carries on in that state; edit() is only for
        // one that is merely being browsed.
        if (cache->state() == dataset::DataSetState::Browse)
            cache->edit();
        cache->field(field->index()).setValue(wasChecked ? uncheckedValue : checkedValue);
        // Without posting, the change stays in the open edit together with whatever else was
        // changed in the record.
        if (post)
            cache->post();
    });
}

void GridView::setColumnEditable(const QString &column, const QStringList &pickList)
{
    ColumnSetup &c = setup(column);
    c.editable = true;
    // With no pick list the column keeps the delegate it has. pushColumns() below then takes that
    // delegate off the fixed table, since the column is now editable.
    if (!pickList.isEmpty())
        setDelegate(c, new PickListDelegate(pickList, this));
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    pushColumns();
}

void GridView::setCellsReadOnly(bool on)
{
    // Stored as well as passed on, so that a model created later by setDataSource() starts with
    // it.
    cellsReadOnly_ = on;
    if (model_)
        model_->setReadOnly(on);
}

bool GridView::cellsReadOnly() const { return cellsReadOnly_; }

bool GridView::editsCells() const
{
    return !cellsReadOnly_ &&
           std::any_of(columns_.begin(), columns_.end(), [](const ColumnSetup &c) { return c.editable; });
}

// Goes through the columns in the order they are shown. Within a row it stops at the next shown
// cell, editable or not; at the end of the row it prefers an editable cell of the next one. With A
// shown, B hidden and C editable, A leads to C, and C leads to C one row down.
void GridView::moveToNextCell()
{
    if (!model_ || model_->rowCount() == 0)
        return;
    const QModelIndex current = table_->currentIndex();
    const QHeaderView *header = table_->horizontalHeader();
    const int row = current.isValid() ? current.row() : 0;
    // With no current cell the search starts at -1, which selects the first shown cell of row 0.
    const int from = current.isValid() ? header->visualIndex(current.column()) : -1;
    for (int visual = from + 1; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!table_->isColumnHidden(logical)) {
            table_->setCurrentIndex(model_->index(row, logical));
            return;
        }
    }
    // The next row starts at its first cell the agent types into, or its first shown cell.
    int first = -1;
    // On the last row the loop does not run, so first stays -1 and no cell is selected below.
    for (int visual = 0; row + 1 < model_->rowCount() && visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (table_->isColumnHidden(logical))
            continue;
        if (first < 0)
            first = logical;
        if (columns_[std::size_t(logical)].editable) {
            first = logical;
            break;
        }
    }
    if (first >= 0)
        table_->setCurrentIndex(model_->index(row + 1, first));
    else
        table_->setFocus(); // the last cell: an open editor hands its value over and closes
}

void GridView::setCellStyle(std::function<void(const Cell &, CellStyle &)> handler)
{
    cellStyle_ = std::move(handler);
    if (model_) {
        model_->cellStyle = cellStyle_;
        table_->viewport()->update();
    }
}

// An unknown name returns false and leaves the present style in place.
bool GridView::setStyleSheetName(const QString &name)
{
    const host::GridStyleSheet *sheet = gridStyleSheet(name);
    if (!sheet)
        return false;
    styleSheetName_ = name;
    applyStyleSheet(*sheet);
    return true;
}

void GridView::applyStyleSheet(const host::GridStyleSheet &sheet)
{
    applyGridStyleSheet(*table_, sheet);
    applyGridStyleSheet(*fixed_, sheet);
    // Rows are 6 pixels higher than the font, so a font height of 15 gives 21. placeFixedTable()
    // copies this height to the fixed table.
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(sheet.font).height() + 6);
    footer_->setColours(sheet.footer, sheet.font);
    // The header font may have changed, and default widths are measured with it.
    applyColumnLayout();
}

// Cells are typed into in the scrolling table only: an editor's delegate serves one view.
QAbstractItemDelegate *GridView::fixedDelegate(const ColumnSetup &column)
{
    return column.editable ? nullptr : column.delegate;
}

// The column must be an element of columns_ itself, not a copy, because its index comes from its
// address. The previous delegate is deleted, so a delegate must not be shared between columns.
void GridView::setDelegate(ColumnSetup &column, QAbstractItemDelegate *delegate)
{
    delete column.delegate;
    column.delegate = delegate;
    table_->setItemDelegateForColumn(int(&column - columns_.data()), delegate);
    fixed_->setItemDelegateForColumn(int(&column - columns_.data()), fixedDelegate(column));
}

// Counts leading columns by model index, hidden ones included; a negative count becomes 0. The
// main table needs the number for scrollTo() and the footer for cutting off columns that pass
// beneath.
void GridView::setFixedColumnCount(int count)
{
    fixedColumns_ = qMax(0, count);
    static_cast<GridTable *>(table_)->fixedColumns = fixedColumns_;
    footer_->setFixedColumns(fixedColumns_);
    fixedColumnsChanged(fixedColumns_);
    applyColumnLayout();
}

void GridView::attachFixedTable()
{
    // The model goes first, because a view accepts only a selection model that works on its own
    // model.
    fixed_->setModel(model_);
    fixed_->setSelectionModel(table_->selectionModel()); // one current row for both
    connect(fixed_, &QAbstractItemView::doubleClicked, table_, &QAbstractItemView::doubleClicked);
}

// Lays the fixed table over the main one, as wide as the shown fixed columns together, and hides
// it when that is 0. Header height, row height and scroll position are copied, or the rows of the
// two tables would not line up.
void GridView::placeFixedTable()
{
    int width = 0;
    for (int c = 0; c < fixedColumns_ && c < table_->horizontalHeader()->count(); ++c)
        if (!table_->isColumnHidden(c))
            width += table_->columnWidth(c);
    fixed_->setVisible(width > 0);
    if (width == 0)
        return;
    const QRect viewport = table_->viewport()->geometry();
    // Starts at the frame so that it covers the header too, and ends with the viewport, clear of
    // the horizontal scroll bar. With a frame of 1, a header of 24 and a viewport 200 high, the
    // bottom is 224 and the height 224 - 1 + 1 = 224.
    fixed_->setGeometry(viewport.left(), table_->frameWidth(), width,
                        viewport.bottom() - table_->frameWidth() + 1);
    fixed_->horizontalHeader()->setFixedHeight(table_->horizontalHeader()->height());
    fixed_->verticalHeader()->setDefaultSectionSize(table_->verticalHeader()->defaultSectionSize());
    fixed_->verticalScrollBar()->setValue(table_->verticalScrollBar()->value());
}

bool GridView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == table_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        placeFixedTable();
    if (watched == table_->viewport() && event->type() == QEvent::Resize && columnAutoWidth_)
        applyColumnLayout();
    return QFrame::eventFilter(watched, event);
}

// Stretches or shrinks the shown columns in proportion to fill the viewport; hidden ones keep
// their width. Widths of 100, 50 and 50 in 301 pixels become 150 and 75 by integer division, and
// the last takes the remaining 76.
void GridView::fitToViewport(std::vector<int> &widths) const
{
    int total = 0;
    int last = -1;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (isShown(columns_[i])) {
            total += widths[i];
            last = int(i);
        }
    }
    const int available = table_->viewport()->width();
    // Avoids a division by zero when no column is shown, and leaves the widths alone when the
    // viewport has no room yet.
    if (total <= 0 || available <= 0)
        return;
    int given = 0;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (!isShown(columns_[i]))
            continue;
        // The last shown column takes what rounding left over.
        widths[i] = int(i) == last ? qMax(8, available - given) : widths[i] * available / total;
        given += widths[i];
    }
}

// Objects of this type may be nested: the counter makes only the outermost one carry out the work
// when it ends.
GridView::ColumnChanges::ColumnChanges(GridView &grid) : grid_(grid) { ++grid_.columnChangesHeld_; }

GridView::ColumnChanges::~ColumnChanges()
{
    if (--grid_.columnChangesHeld_ > 0)
        return;
    // The flags are cleared before the work starts, so a request made during it is not mistaken
    // for a leftover.
    const bool columns = std::exchange(grid_.columnsPending_, false);
    const bool layout = std::exchange(grid_.layoutPending_, false);
    if (columns)
        grid_.pushColumns(); // lays the columns out as well
    else if (layout)
        grid_.applyColumnLayout();
}

void GridView::pushColumns()
{
    if (columnChangesHeld_ > 0) {
        columnsPending_ = true;
        return;
    }
    // Columns may have moved (a banded view inserts within bands): delegates go with their column.
    // Setting one reconnects it and lays the view out again, so only those that moved are set.
    const auto place = [](QTableView &view, int column, QAbstractItemDelegate *delegate) {
        if (view.itemDelegateForColumn(column) != delegate)
            view.setItemDelegateForColumn(column, delegate);
    };
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        place(*table_, int(i), columns_[i].delegate);
        place(*fixed_, int(i), fixedDelegate(columns_[i]));
    }
    // Without a model the setups simply wait in columns_ until setDataSource() pushes them.
    if (!model_)
        return;
    std::vector<dataset::TableModel::Column> columns;
    for (const ColumnSetup &c : columns_)
        columns.push_back({c.fieldName, c.caption, c.footer, c.footerFormat, c.editable, c.alignment});
    model_->setColumns(std::move(columns));
    applyColumnLayout(); // default widths follow the captions
}

int GridView::defaultWidth(const ColumnSetup &column) const
{
    const QString caption = model_ && columnIndex(column.name) >= 0
                                ? model_->headerData(columnIndex(column.name), Qt::Horizontal).toString()
                                : column.caption;
    // At least 60 pixels, otherwise the caption plus 16: a caption of 30 gives 60, one of 70 gives
    // 86.
    return qMax(60, table_->horizontalHeader()->fontMetrics().horizontalAdvance(caption) + 16);
}

void GridView::setColumnAutoWidth(bool on)
{
    columnAutoWidth_ = on;
    // Fitted columns need no scroll bar. One that came and went would also resize the viewport and
    // so set off another fit through eventFilter().
    table_->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    applyColumnLayout();
}

// One width for each column in the order of columns_, hidden ones included, so that indexes match
// in fitToViewport() and applyColumnLayout().
std::vector<int> GridView::layoutWidths() const
{
    std::vector<int> widths;
    for (const ColumnSetup &c : columns_)
        widths.push_back(c.width > 0 ? c.width : defaultWidth(c));
    return widths;
}

void GridView::applyColumnLayout()
{
    if (columnChangesHeld_ > 0) {
        layoutPending_ = true;
        return;
    }
    // While the model has a different number of columns, the indexes of columns_ would not match
    // those of the tables.
    if (!model_ || model_->columnCount() != int(columns_.size()))
        return;
    // Tells the resize handler from the constructor that these widths are not the user's.
    // Otherwise a column with no set width would be stuck with its present one and stop following
    // its caption.
    applyingLayout_ = true;
    std::vector<int> widths = layoutWidths();
    if (columnAutoWidth_)
        fitToViewport(widths);
    // Only what changed goes to the tables: each change makes their headers lay out again.
    const auto layOut = [](QTableView &table, int column, bool hidden, int width) {
        if (table.isColumnHidden(column) != hidden)
            table.setColumnHidden(column, hidden);
        // A hidden column reports a width of 0, so the comparison says nothing there. The width is
        // set regardless, and Qt keeps it for when the column is shown.
        if (hidden || table.columnWidth(column) != width)
            table.setColumnWidth(column, width);
    };
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const int c = int(i);
        layOut(*table_, c, !isShown(columns_[i]), widths[i]);
        // Both tables show the same model, so the fixed one hides everything from fixedColumns_
        // on.
        layOut(*fixed_, c, c >= fixedColumns_ || !isShown(columns_[i]), widths[i]);
    }
    applyingLayout_ = false;
    // Runs after the loop because it adds up the final widths of the main table.
    placeFixedTable();
    footer_->update();
}

} // namespace framework
