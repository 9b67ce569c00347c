#pragma once

#include <QFrame>

class QLabel;

namespace console {

// One day of the week strip: the weekday's name, its date and the number of entries listed under
// it. The selected day is blue with light yellow labels; the others are black with white labels
// and a silver count when there is nothing to do that day. A click on an enabled panel, on any
// part of it, picks the day; the bevel follows the mouse.
class WeekdayPanel : public QFrame {
    Q_OBJECT
public:
    // `day` 1 (Sunday) ... 7; `dayName` "Segunda" names the controls (pnlSegunda,
    // lblDiaSemanaSegunda, lblQtdeAtendimentoSegunda); `caption` is the short name shown.
    WeekdayPanel(int day, const QString &dayName, const QString &caption, QWidget *parent = nullptr);

    int tag() const { return tag_; }
    QLabel *dateLabel() const { return date_; }
    QLabel *countPanel() const { return count_; }

    void setDate(const QDate &date);
    void setCount(int count);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

signals:
    void clicked(int day);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintState();

    int tag_;
    QLabel *name_;
    QLabel *date_;
    QLabel *count_;
    int countValue_ = 0;
    bool selected_ = false;
};

} // namespace console
