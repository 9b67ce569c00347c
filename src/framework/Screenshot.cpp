#include "framework/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace framework {

QString saveScreenshot(QWidget *window, const QString &name)
{
    QString folder = qEnvironmentVariable("TM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::current().filePath(QStringLiteral("screenshots"));
    if (!QDir().mkpath(folder))
        return {};
    // Pending layouts and repaints first, so that the picture shows what the agent would see.
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    return window->grab().save(path, "PNG") ? path : QString();
}

} // namespace framework
