#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <optional>

namespace console {

// The five kind boxes of the queue, in the order the saved filters keep them.
enum class KindBox { Agendados, Atrasados, SemAgenda, Vendas, SemVendas };

struct KindSelection {
    bool agendados = false;
    bool atrasados = false;
    bool semAgenda = false;
    bool vendas = false;
    bool semVendas = false;
};

// The day under which no entry is ever listed: filtering to it empties the grid until the agent
// picks a day of another week.
inline const QDate noDay{1800, 1, 1};

// The queue's local filter: the kinds ticked and, when a day is given, only the entries listed
// under that day ("DATA_AGENDA_FILTRO"). Nothing ticked lets no entry through.
QString queueFilterText(const KindSelection &kinds, const std::optional<QDate> &day);

// One of "Agendados", "Atrasados" and "Sem Agenda" always stays ticked: after a click that left
// none of them ticked, the box to tick again ("Sem Agenda", or "Agendados" when "Sem Agenda" was
// the one unticked). Nothing for any other click.
std::optional<KindBox> boxToTickAgain(KindBox clicked, const KindSelection &after);

// Text colour of a queue entry: by kind, and red for a blocked customer unless the entry is a
// call already made ('L' without a sale, 'M' with one).
QColor queueRowColor(const QString &tipo, const QString &status);

} // namespace console
