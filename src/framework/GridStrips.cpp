/*
 * Paints strips whose cells stay in line with the columns of a QTableView. The base class repaints
 * when the header or the horizontal scroll bar reports a change, and column rectangles are worked
 * out from the header during painting, so no geometry is stored that could go stale. The footer
 * and the band header fetch their contents through callbacks at paint time, so a change in the
 * contents alone needs an update() from whoever made it.
 */
#include "framework/GridStrips.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace framework {

ColumnStrip::ColumnStrip(QTableView &table, QWidget *parent) : QWidget(parent), table_(table)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto repaint = [this] { update(); };
    QHeaderView *header = table.horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
    connect(table.horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void ColumnStrip::setColours(const host::CellStyle &colours, const QFont &font)
{
    colours_ = colours;
    setFont(font);
    // sizeHint() measures with the widget's own font, so the font has to be set first or the strip
    // would keep the height of the old one.
    setFixedHeight(sizeHint().height());
    update();
}

void ColumnStrip::setFixedColumns(int count)
{
    fixedColumns_ = count;
    update();
}

QRect ColumnStrip::cellsArea() const
{
    const QRect viewport = table_.viewport()->geometry();
    return QRect(viewport.left(), 0, viewport.width(), height());
}

QRect ColumnStrip::columnRect(int logical) const
{
    const QHeaderView *header = table_.horizontalHeader();
    if (logical < 0 || logical >= header->count() || header->isSectionHidden(logical))
        return {};
    const int left = table_.viewport()->x();
    // Fixed columns take their position without the scroll offset, so scrolling leaves them where
    // they are.
    if (logical < fixedColumns_)
        return QRect(left + header->sectionPosition(logical), 0, header->sectionSize(logical), height());
    QRect rect(left + header->sectionViewportPosition(logical), 0, header->sectionSize(logical), height());
    // Scrolled columns pass beneath the fixed ones.
    int fixedRight = left;
    for (int c = 0; c < fixedColumns_ && c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            fixedRight = qMax(fixedRight, left + header->sectionPosition(c) + header->sectionSize(c));
    // With fixed columns ending at x = 100, a column at 60 that is 80 wide is cut to the 40 pixels
    // from 100 on. One that is only 30 wide gets a negative width and comes back empty.
    if (rect.left() < fixedRight)
        rect.setLeft(fixedRight);
    return rect.width() > 0 ? rect : QRect();
}

void ColumnStrip::paintCell(QPainter &painter, const QRect &rect, const QString &text, Qt::Alignment alignment) const
{
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.setPen(colours_.text);
    const QRect inner = rect.adjusted(3, 0, -4, 0);
    painter.drawText(inner, int(alignment | Qt::AlignVCenter), fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
}

GridFooter::GridFooter(QTableView &table, QWidget *parent) : ColumnStrip(table, parent)
{
    setObjectName(QStringLiteral("footer"));
}

QSize GridFooter::sizeHint() const { return QSize(100, fontMetrics().height() + 8); }

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colours_.background);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawLine(0, 0, width(), 0);
    // Keeps the cells off the space beside the viewport, such as a row header. The background and
    // the top line were drawn before this and run the full width.
    painter.setClipRect(cellsArea());
    for (int column = 0; column < table_.horizontalHeader()->count(); ++column) {
        const QRect cell = columnRect(column);
        // The cell starts one pixel lower to spare the top line. Without a text callback no cell
        // is painted; without an alignment callback the text stands at the left.
        if (!cell.isEmpty() && text)
            paintCell(painter, cell.adjusted(0, 1, 0, 0), text(column), alignment ? alignment(column) : Qt::AlignLeft);
    }
}

BandHeader::BandHeader(QTableView &table, QWidget *parent) : ColumnStrip(table, parent)
{
    setObjectName(QStringLiteral("bandHeader"));
}

QSize BandHeader::sizeHint() const { return QSize(100, fontMetrics().height() + 10); }

void BandHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setClipRect(cellsArea());
    if (!bands)
        return;
    for (const Band &band : bands()) {
        if (!band.visible)
            continue;
        // Hidden columns have an empty rectangle and add nothing; two shown neighbours of 100 and
        // 80 pixels give a span of 180. If nothing of a band's columns can be seen, the span stays
        // empty and the band is skipped.
        QRect span;
        for (int column : band.columns)
            span = span.united(columnRect(column));
        if (span.isEmpty())
            continue;
        painter.fillRect(span, colours_.background);
        painter.setPen(QColor(0xA0, 0xA0, 0xA0));
        painter.drawLine(span.bottomLeft(), span.bottomRight());
        paintCell(painter, span, band.caption, Qt::AlignHCenter);
    }
}

} // namespace framework
