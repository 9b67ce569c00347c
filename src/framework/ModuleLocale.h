#pragma once

#include <QLocale>

namespace framework {

// The conventions of the module's users (Brazil): "," for decimals, "." for thousands.
inline QLocale moduleLocale() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

} // namespace framework
