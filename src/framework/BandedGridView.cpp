/*
 * Groups grid columns under bands by keeping a band index in each column setup and deriving
 * visibility, widths and the fixed part from it. The setters that change a band end in
 * bandsChanged(), which recounts the fixed columns and repaints the band header, and the header
 * pulls its captions and columns through a callback. A band has to be added before its columns,
 * because addColumn() checks the index.
 */
#include "framework/BandedGridView.h"

#include "dataset/Error.h"
#include "framework/GridStrips.h"

#include <QGridLayout>
#include <QTableView>

namespace framework {

BandedGridView::BandedGridView(QWidget *parent) : GridView(parent), header_(new BandHeader(*table(), this))
{
    gridLayout()->addWidget(header_, 0, 0);
    // Hidden bands are handed over too, with their flag, so an entry's position in the list equals
    // its band index.
    header_->bands = [this] {
        std::vector<BandHeader::Band> shown;
        for (std::size_t b = 0; b < bands_.size(); ++b) {
            BandHeader::Band entry{bands_[b].caption, {}, bands_[b].visible};
            for (std::size_t c = 0; c < columnSetups().size(); ++c)
                if (columnSetups()[c].band == int(b))
                    entry.columns.push_back(int(c));
            shown.push_back(std::move(entry));
        }
        return shown;
    };
    setStyleSheetName(QStringLiteral("Default2"));
}

int BandedGridView::addBand(const QString &caption, int width, bool fixed)
{
    bands_.push_back({caption, width, fixed, true});
    bandsChanged();
    return int(bands_.size()) - 1;
}

int BandedGridView::addColumn(int bandIndex, const QString &name, const QString &fieldName, const QString &caption,
                              int width)
{
    // Called for its range check alone: a bad index throws before the column is inserted.
    band(bandIndex);
    ColumnSetup setup{name, fieldName, caption, width};
    setup.band = bandIndex;
    const int index = insertColumn(std::move(setup));
    bandsChanged();
    return index;
}

BandedGridView::Band &BandedGridView::band(int index)
{
    if (index < 0 || index >= int(bands_.size()))
        throw dataset::Error(QStringLiteral("%1: banda %2 não existe.").arg(objectName(), QString::number(index)));
    return bands_[std::size_t(index)];
}

// Shares the range check of the other overload, which changes nothing itself.
const BandedGridView::Band &BandedGridView::band(int index) const { return const_cast<BandedGridView *>(this)->band(index); }

void BandedGridView::setBandVisible(int index, bool visible)
{
    band(index).visible = visible;
    bandsChanged();
}

bool BandedGridView::isBandVisible(int index) const { return band(index).visible; }

void BandedGridView::setBandCaption(int index, const QString &caption)
{
    band(index).caption = caption;
    bandsChanged();
}

QString BandedGridView::bandCaption(int index) const { return band(index).caption; }

void BandedGridView::setBandWidth(int index, int width)
{
    band(index).width = width;
    bandsChanged();
}

int BandedGridView::bandWidth(int index) const
{
    // Makes an unknown band throw instead of reporting a width of 0.
    band(index);
    const std::vector<int> widths = layoutWidths();
    int total = 0;
    for (std::size_t c = 0; c < columnSetups().size(); ++c)
        if (columnSetups()[c].band == index && isShown(columnSetups()[c]))
            total += widths[c];
    return total;
}

bool BandedGridView::isShown(const ColumnSetup &column) const
{
    // A column outside the bands (negative index) depends on its own flag alone.
    return column.visible && (column.band < 0 || band(column.band).visible);
}

// Starts from the base widths and rescales the shown columns of each band that has a width of its
// own; a band width of 0 or less leaves them as they were.
std::vector<int> BandedGridView::layoutWidths() const
{
    std::vector<int> widths = GridView::layoutWidths();
    for (std::size_t b = 0; b < bands_.size(); ++b) {
        if (bands_[b].width <= 0)
            continue;
        std::vector<std::size_t> shown;
        int natural = 0;
        for (std::size_t c = 0; c < columnSetups().size(); ++c)
            if (columnSetups()[c].band == int(b) && isShown(columnSetups()[c])) {
                shown.push_back(c);
                natural += widths[c];
            }
        // In proportion, the last column taking what rounding left over.
        int left = bands_[b].width;
        // Three columns of 50 in a band of 100 get 33, 33 and the remaining 34. The product is
        // taken in 64 bits so that it cannot overflow an int, and each column keeps at least 1
        // pixel even if the band then grows past its width.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const std::size_t c = shown[i];
            const int share = i + 1 == shown.size() ? left : int(qint64(widths[c]) * bands_[b].width / qMax(1, natural));
            widths[c] = qMax(1, share);
            left -= share;
        }
    }
    return widths;
}

void BandedGridView::applyStyleSheet(const host::GridStyleSheet &sheet)
{
    GridView::applyStyleSheet(sheet);
    if (header_)
        header_->setColours(sheet.hasBandHeader ? sheet.bandHeader : sheet.columnHeader,
                            sheet.hasBandHeader ? sheet.bandHeaderFont : sheet.font);
}

void BandedGridView::bandsChanged()
{
    // The fixed bands are the leading ones: their columns come first.
    int fixedColumns = 0;
    // Counting stops at the first column outside a fixed band, so a fixed band placed after a
    // scrolling one adds nothing.
    for (const ColumnSetup &c : columnSetups()) {
        if (c.band < 0 || !bands_[std::size_t(c.band)].fixed)
            break;
        ++fixedColumns;
    }
    setFixedColumnCount(fixedColumns);
    header_->update();
}

void BandedGridView::fixedColumnsChanged(int count)
{
    if (header_)
        header_->setFixedColumns(count);
}

} // namespace framework
