#pragma once

#include <QString>
#include <QStringList>

// Every occurrence of `search`, left to right and without overlap, replaced (case-sensitive).
QString F_Substitui_Texto(const QString &text, const QString &search, const QString &replacement);

// Index of the first line from `first` to `last` (inclusive) containing `text` (case-sensitive);
// -1 when none. A negative index or last < first searches the whole list.
int F_Localiza_Linha(const QStringList &lines, const QString &text, int first, int last);

// The user's temporary folder (TMPDIR), ending in a separator.
QString F_Pasta_Temporaria();
