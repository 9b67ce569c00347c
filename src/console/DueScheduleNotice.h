#pragma once

#include "console/DueSchedules.h"

#include <QFrame>

class QLabel;
class QSystemTrayIcon;

namespace console {

// A strip in the console that names the agent's schedules as they fall due, without stopping the
// work: a click on one picks its row, the close button puts the strip away. Where the desktop
// offers notifications the same news also goes there.
class DueScheduleNotice : public QFrame {
    Q_OBJECT
public:
    explicit DueScheduleNotice(QWidget *parent = nullptr);

    // Names the schedules (none: nothing changes).
    void avisa(const std::vector<DueSchedule> &due);
    QLabel *text() const { return text_; }

signals:
    void chosen(double idAgendaCallcenter);

private:
    void notifyDesktop(const std::vector<DueSchedule> &due);

    QLabel *text_;
    QSystemTrayIcon *tray_ = nullptr;
};

} // namespace console
