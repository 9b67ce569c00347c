/*
 * Small text helpers: replacing, finding a line by the text it contains, and naming the temporary
 * folder.
 */
#include "host/TextLines.h"

#include <QDir>

QString F_Substitui_Texto(const QString &text, const QString &search, const QString &replacement)
{
    // An empty search text would match between all characters and insert the replacement there.
    if (search.isEmpty())
        return text;
    QString result = text;
    return result.replace(search, replacement, Qt::CaseSensitive);
}

int F_Localiza_Linha(const QStringList &lines, const QString &text, int first, int last)
{
    // An unusable range such as -1, -1 means all lines; an empty list then gives -1.
    if (first < 0 || last < 0 || last < first) {
        first = 0;
        last = int(lines.size()) - 1;
    }
    last = qMin(last, int(lines.size()) - 1);
    for (int i = first; i <= last; ++i)
        if (lines[i].contains(text, Qt::CaseSensitive))
            return i;
    return -1;
}

QString F_Pasta_Temporaria()
{
    QString path = QDir::tempPath();
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}
