/*
 * Draws one day of the week strip and turns a left click on it into clicked() with the day number.
 * Colours depend on countValue_, selected_ and Qt's enabled flag; setCount(), setSelected() and
 * changeEvent() all end in paintState(), which applies them. The frame shadow is handled apart
 * from that, mostly by the mouse handlers. The panel does not select itself: whoever receives
 * clicked() must call setSelected().
 */
#include "console/WeekdayPanel.h"

#include <QDate>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace console {

namespace {

const QColor selectedFrame(0x00, 0x00, 0xFF);
const QColor selectedLabels(0xFF, 0xFF, 0x80);
const QColor idleFrame(Qt::black);
const QColor idleLabels(Qt::white);
const QColor emptyCount(0xC0, 0xC0, 0xC0);  // silver
const QColor busyCount(0x80, 0x80, 0x80);   // grey

void paint(QWidget *widget, const QColor &background, const QColor &text)
{
    widget->setStyleSheet(QStringLiteral("background-color: %1; color: %2;").arg(background.name(), text.name()));
}

QLabel *cell(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    // Clicks on the labels belong to the panel.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

WeekdayPanel::WeekdayPanel(int day, const QString &dayName, const QString &caption, QWidget *parent)
    : QFrame(parent), tag_(day)
{
    setObjectName(QStringLiteral("pnl") + dayName);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Plain);
    setLineWidth(2);
    setAutoFillBackground(true);
    setFixedSize(108, 66);
    setCursor(Qt::PointingHandCursor);

    name_ = cell(QStringLiteral("lblDia") + dayName, this);
    name_->setText(caption);
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    date_ = cell(QStringLiteral("lblDiaSemana") + dayName, this);
    count_ = cell(QStringLiteral("lblQtdeAtendimento") + dayName, this);
    QFont big = count_->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    count_->setFont(big);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(3, 3, 3, 3);
    column->setSpacing(1);
    column->addWidget(name_);
    column->addWidget(date_);
    column->addWidget(count_, 1);
    // Comes last because it runs paintState(), which needs all three labels to exist; it also
    // gives the panel its first colours.
    setCount(0);
}

void WeekdayPanel::setDate(const QDate &date) { date_->setText(date.toString(QStringLiteral("dd/MM/yyyy"))); }

void WeekdayPanel::setCount(int count)
{
    countValue_ = count;
    count_->setText(QString::number(count));
    paintState();
}

void WeekdayPanel::setSelected(bool selected)
{
    selected_ = selected;
    if (selected)
        setFrameShadow(QFrame::Plain);
    paintState();
}

void WeekdayPanel::paintState()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, selected_ ? selectedFrame : idleFrame);
    // A Plain frame is drawn in WindowText, a Raised or Sunken one in Light and Dark, so all are
    // set to keep the border in step with the selection.
    palette.setColor(QPalette::WindowText, selected_ ? selectedFrame : idleFrame);
    palette.setColor(QPalette::Light, selected_ ? selectedFrame.lighter(160) : QColor(0x60, 0x60, 0x60));
    palette.setColor(QPalette::Dark, selected_ ? selectedFrame.darker(160) : idleFrame);
    setPalette(palette);
    const QColor labels = selected_ ? selectedLabels : idleLabels;
    const QColor text = isEnabled() ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80);
    paint(name_, labels, text);
    paint(date_, labels, text);
    // When selected, the count takes the frame's blue whatever its value; otherwise 0 gives silver
    // and 1 or more grey.
    if (selected_)
        paint(count_, selectedFrame, Qt::white);
    else
        paint(count_, countValue_ < 1 ? emptyCount : busyCount, Qt::white);
}

void WeekdayPanel::mousePressEvent(QMouseEvent *event)
{
    // Qt delivers no mouse presses to a disabled widget, so disabled days need no test here.
    if (event->button() == Qt::LeftButton)
        setFrameShadow(QFrame::Sunken);
    QFrame::mousePressEvent(event);
}

void WeekdayPanel::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The bevel is reset before clicked() goes out, so a setSelected() made in response has the
    // last word. Releasing outside cancels the pick: on this 108 by 66 panel, a release at x = 120
    // emits nothing.
    setFrameShadow(selected_ ? QFrame::Plain : QFrame::Raised);
    if (rect().contains(event->position().toPoint()))
        emit clicked(tag_);
}

void WeekdayPanel::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    // A past day (disabled) cannot be picked, so it does not invite a click.
    if (!selected_ && isEnabled())
        setFrameShadow(QFrame::Raised);
}

void WeekdayPanel::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    setFrameShadow(QFrame::Plain);
}

void WeekdayPanel::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // isEnabled() already holds the new value when this event arrives, so paintState() picks the
    // matching text colour.
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled() && !selected_)
            setFrameShadow(QFrame::Plain);
        paintState();
    }
}

} // namespace console
