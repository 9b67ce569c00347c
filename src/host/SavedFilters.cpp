/*
 * Keeps the ticks of a form's filter check boxes in a small tagged text file between sessions. The
 * form's class name makes the block's start and end lines, so several forms share one file. Saving
 * reads all lines, changes or appends only its own block and writes the whole file back; restoring
 * finds the block and sets each box it has a usable line for. Blocks, boxes and list ends are all
 * found by text search through F_Localiza_Linha.
 */
#include "host/SavedFilters.h"

#include "host/Controls.h"
#include "host/TextLines.h"

#include <QAbstractButton>
#include <QFile>
#include <QSaveFile>
#include <QWidget>

namespace {

const QString fileName = QStringLiteral("FiltrosTelemarketing.ini");
const QString listEnd = QStringLiteral("</componentes>");

QString boxLine(const QString &name, QWidget *box)
{
    const auto *button = qobject_cast<QAbstractButton *>(box);
    const bool ticked = button && button->isChecked();
    // A ticked box is stored as -1, an unticked one as 0. A null widget or one that is no button
    // is stored as 0.
    return QStringLiteral("<componente valor=\"%1\">%2</componente>").arg(QString::number(ticked ? -1 : 0), name);
}

bool readLines(const QString &path, QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString all = QString::fromLatin1(file.readAll());
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines = all.split(u'\n');
    // The line break at the file's end leaves an empty last entry; without dropping it, each save
    // would add a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

bool writeLines(const QString &path, const QStringList &lines)
{
    // QSaveFile replaces the old file only on a successful commit, so a failed write keeps the
    // earlier filters.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : lines)
        file.write(line.toLatin1() + "\r\n");
    return file.commit();
}

// The value of `<componente valor="V">`: after the first `="`, up to the first `">`.
bool lineValue(const QString &line, bool &ticked)
{
    const qsizetype start = line.indexOf(QStringLiteral("=\""));
    if (start < 0)
        return false;
    // In valor="-1"> the search resumes two characters after the "=", behind the opening quote,
    // and cuts out -1. The words true and false are accepted as well as numbers, and any number
    // but 0 means ticked.
    const qsizetype end = line.indexOf(QStringLiteral("\">"), start + 2);
    if (end < 0)
        return false;
    const QString value = line.mid(start + 2, end - start - 2).trimmed();
    if (value.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) { ticked = true; return true; }
    if (value.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) { ticked = false; return true; }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return false;
    ticked = number != 0;
    return true;
}

bool save(const QString &path, const QString &blockStart, const QString &blockEnd, const FilterCheckBoxes &boxes)
{
    QStringList lines;
    // An existing file that cannot be read stops the save; going on would write a file without the
    // other forms' blocks.
    if (QFile::exists(path) && !readLines(path, lines))
        return false;
    const int start = F_Localiza_Linha(lines, blockStart, -1, -1);
    if (start < 0) {
        // The first save for a form class appends a complete block at the end of the file.
        lines << blockStart << QStringLiteral("<componentes>");
        for (const auto &[name, box] : boxes)
            lines << boxLine(name, box);
        lines << listEnd << blockEnd;
    } else {
        for (const auto &[name, box] : boxes) {
            // The block's end is looked up again for each box, because an insertion in the
            // previous round moves it down by one line.
            const int end = F_Localiza_Linha(lines, blockEnd, start, int(lines.size()) - 1);
            const int last = end < 0 ? int(lines.size()) - 1 : end;
            const int found = F_Localiza_Linha(lines, name, start, last);
            if (found >= 0) {
                lines[found] = boxLine(name, box);
            } else {
                const int listEndLine = F_Localiza_Linha(lines, listEnd, start, last);
                // A box new to the block goes in before the list's end line or, without one,
                // before the last line of the searched range.
                lines.insert(listEndLine >= 0 ? listEndLine : last, boxLine(name, box));
            }
        }
    }
    return writeLines(path, lines);
}

bool restore(const QString &path, QWidget *form, const QString &blockStart, const QString &blockEnd,
             const FilterCheckBoxes &boxes)
{
    QStringList lines;
    if (!QFile::exists(path) || !readLines(path, lines))
        return false;
    const int start = F_Localiza_Linha(lines, blockStart, -1, -1);
    if (start < 0)
        return false;
    int end = F_Localiza_Linha(lines, blockEnd, start, int(lines.size()) - 1);
    // A block without its end line is taken to run to the end of the file.
    if (end < 0)
        end = int(lines.size()) - 1;
    for (const auto &entry : boxes) {
        const int found = F_Localiza_Linha(lines, entry.first, start, end);
        bool ticked = false;
        // A box without a line, or with an unreadable value, keeps its state, and the restore
        // still counts as completed.
        if (found < 0 || !lineValue(lines[found], ticked))
            continue;
        // The widget is found by object name within the form; the pointer in the list is used only
        // for saving.
        if (QWidget *box = form->findChild<QWidget *>(entry.first))
            P_Marca_Sem_Evento(ticked, box);
    }
    return true;
}

} // namespace

bool F_Filtros_Telemarketing(QChar mode, QWidget *form, const FilterCheckBoxes &boxes)
{
    if (boxes.isEmpty() || !form)
        return false;
    const QString path = F_Pasta_Temporaria() + fileName;
    const QString className = QString::fromLatin1(form->metaObject()->className());
    const QString blockStart = u'<' + className + u'>';
    const QString blockEnd = QStringLiteral("</") + className + u'>';
    // A lower-case "e" saves too.
    if (mode.toUpper() == u'E')
        return save(path, blockStart, blockEnd, boxes);
    return restore(path, form, blockStart, blockEnd, boxes);
}
