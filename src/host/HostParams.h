#pragma once

#include <QString>
#include <QStringList>

namespace host {

// The host's parameter text: 8-bit Windows-1252 text, lines ending in CR LF, LF or CR, each
// "NAME=VALUE".
QStringList splitHostLines(const char *text);

// The value after the first "=" of the first line whose name matches without regard to case;
// nothing is trimmed (a blank before the "=" belongs to the name). Empty when absent.
QString hostParam(const QStringList &lines, const QString &name);

QString decodeWindows1252(const char *text);

} // namespace host
