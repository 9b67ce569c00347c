#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace tmtest {

// Shows a window and makes it the active one, so that focus, shortcuts and keys behave as they
// do for the agent.
inline bool showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Sends one character the way the keyboard does, also outside ASCII (QTest::keyClicks refuses that).
inline void typeCharacter(QWidget *widget, QChar character)
{
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

} // namespace tmtest
