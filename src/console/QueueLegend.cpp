/*
 * Draws the small discs of the queue legend and builds the strip that explains them. Each code is
 * turned into a sample kind and status for queueRowColor, so discs and captions follow the colours
 * of the grid rows without a second colour table. The strip takes its pictures through
 * legendImage, which draws a code on the first request and afterwards serves it from a cache.
 */
#include "console/QueueLegend.h"

#include "console/QueueKinds.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>

namespace console {

namespace {

QColor legendColour(const QString &code)
{
    // The kind passed with the blocked status must not be 'L' or 'M', for which queueRowColor
    // ignores the block.
    if (code == QLatin1String("BL"))
        return queueRowColor(QStringLiteral("A"), QStringLiteral("Bloqueado"));
    if (code == QLatin1String("AG"))
        return queueRowColor(QStringLiteral("A"), {});
    if (code == QLatin1String("AT"))
        return queueRowColor(QStringLiteral("B"), {});
    if (code == QLatin1String("SV"))
        return queueRowColor(QStringLiteral("L"), {});
    if (code == QLatin1String("VR"))
        return queueRowColor(QStringLiteral("M"), {});
    // This invalid colour is what drawLegendImage tests for to draw a hollow grey ring instead of
    // a filled disc.
    return {};
}

QPixmap drawLegendImage(const QString &code)
{
    const int size = 14;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = legendColour(code);
    // Inset by 1.5 on each side of the 14 pixel square: an 11 pixel disc centred on (7, 7), with
    // room left for its outline.
    const QRectF disc(1.5, 1.5, size - 3, size - 3);
    if (!colour.isValid()) {
        painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(disc);
        return pixmap;
    }
    // The light point sits up and left of the middle, at (5, 5), and fades to the full colour over
    // a radius of 14 / 1.6 = 8.75.
    QRadialGradient shine(disc.center() - QPointF(2, 2), size / 1.6);
    shine.setColorAt(0, colour.lighter(170));
    shine.setColorAt(1, colour);
    painter.setPen(QPen(colour.darker(150), 1));
    painter.setBrush(shine);
    painter.drawEllipse(disc);
    return pixmap;
}

QWidget *legendItem(const QString &code, const QString &text, QWidget *parent)
{
    auto *item = new QWidget(parent);
    auto *row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto *image = new QLabel(item);
    image->setPixmap(legendImage(code));
    auto *label = new QLabel(text, item);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, legendColour(code));
    label->setPalette(palette);
    row->addWidget(image);
    row->addWidget(label);
    return item;
}

} // namespace

QPixmap legendImage(const QString &code)
{
    // Static and without a lock, so calls have to stay on the GUI thread, where QPixmap belongs
    // anyway. An unknown code gets an entry of its own too.
    static QHash<QString, QPixmap> cache;
    const auto found = cache.constFind(code);
    if (found != cache.constEnd())
        return *found;
    return *cache.insert(code, drawLegendImage(code));
}

QWidget *createLegendStrip(QWidget *parent)
{
    auto *strip = new QFrame(parent);
    strip->setObjectName(QStringLiteral("pnlLegenda"));
    strip->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(18);
    auto *title = new QLabel(QStringLiteral("Legenda:"), strip);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    row->addWidget(title);
    row->addWidget(legendItem(QStringLiteral("AT"), QStringLiteral("Agendamento Atrasado"), strip));
    row->addWidget(legendItem(QStringLiteral("AG"), QStringLiteral("Agendados"), strip));
    row->addWidget(legendItem(QStringLiteral("VR"), QStringLiteral("Venda Realizada"), strip));
    row->addWidget(legendItem(QStringLiteral("SV"), QStringLiteral("Atendimento\nSEM VENDA"), strip));
    row->addWidget(legendItem(QStringLiteral("BL"), QStringLiteral("Clientes Bloqueados"), strip));
    row->addStretch(1);
    auto *purchaseDay = new QLabel(QStringLiteral("(F5) Alterar Dia de Compra"), strip);
    purchaseDay->setFont(bold);
    row->addWidget(purchaseDay);
    return strip;
}

} // namespace console
