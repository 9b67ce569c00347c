/*
 * Shows schedules that have fallen due as links in a strip and repeats them as a desktop message.
 * avisa fills the strip from textoAviso, shows it and then calls notifyDesktop. A clicked link
 * comes back as the chosen signal, with the schedule's id read from the link's target.
 */
#include "console/DueScheduleNotice.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QToolButton>

namespace console {

DueScheduleNotice::DueScheduleNotice(QWidget *parent) : QFrame(parent), text_(new QLabel(this))
{
    setObjectName(QStringLiteral("pnlAvisoAgenda"));
    setFrameShape(QFrame::StyledPanel);
    // The id selector keeps the yellow on the strip itself, so the label and button inside do not
    // inherit the rule.
    setStyleSheet(QStringLiteral("#pnlAvisoAgenda { background: #FFFF80; }"));
    text_->setObjectName(QStringLiteral("lblAvisoAgenda"));
    text_->setTextFormat(Qt::RichText);
    text_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QFont bold = text_->font();
    bold.setBold(true);
    text_->setFont(bold);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("btnFecharAvisoAgenda"));
    close->setAutoRaise(true);
    close->setIcon(QApplication::style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(QStringLiteral("Fechar o aviso"));
    close->setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 2, 2);
    row->addWidget(text_, 1);
    row->addWidget(close);
    connect(text_, &QLabel::linkActivated, this, [this](const QString &link) { emit chosen(link.toDouble()); });
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    setVisible(false);
}

void DueScheduleNotice::avisa(const std::vector<DueSchedule> &due)
{
    // An empty list leaves a notice already on show as it is; only the close button hides it here.
    if (due.empty())
        return;
    text_->setText(textoAviso(due));
    setVisible(true);
    notifyDesktop(due);
}

void DueScheduleNotice::notifyDesktop(const std::vector<DueSchedule> &due)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !QSystemTrayIcon::supportsMessages())
        return;
    // The tray icon is made at the first message and reused; as a child of the strip it is deleted
    // with it.
    if (!tray_) {
        tray_ = new QSystemTrayIcon(QApplication::windowIcon(), this);
        tray_->show();
    }
    QStringList lines;
    for (const DueSchedule &d : due)
        lines << d.dataAgenda.toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ") + d.nomeCliente;
    tray_->showMessage(QStringLiteral("Telemarketing: agendamento no horário"), lines.join(u'\n'));
}

} // namespace console
