#pragma once

#include <QString>

class QWidget;

namespace framework {

// Saves a PNG of a window as <folder>/<name>.png, the folder being TM_SCREENSHOT_DIR or, without
// it, "screenshots" under the current folder. Returns the file's path (empty when it failed).
QString saveScreenshot(QWidget *window, const QString &name);

} // namespace framework
