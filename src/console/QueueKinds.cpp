/*
 * Turns the queue's kind codes into a filter text, a rule about the ticked boxes and a text
 * colour. The functions keep no state; the letter codes are what ties the filter to the colours,
 * so a code changed in one has to be changed in the other.
 */
#include "console/QueueKinds.h"

#include <QStringList>

namespace console {

QString queueFilterText(const KindSelection &kinds, const std::optional<QDate> &day)
{
    QStringList codes;
    if (kinds.agendados)
        codes << QStringLiteral("'A'");
    if (kinds.atrasados)
        codes << QStringLiteral("'B'");
    if (kinds.semAgenda)
        codes << QStringLiteral("'N'") << QStringLiteral("'C'");
    if (kinds.vendas)
        codes << QStringLiteral("'M'") << QStringLiteral("'X'") << QStringLiteral("'Z'");
    if (kinds.semVendas)
        codes << QStringLiteral("'L'");
    // An empty list would leave IN with nothing between its brackets; '0' is a code that no box
    // adds.
    if (codes.isEmpty())
        codes << QStringLiteral("'0'");
    QString text = QStringLiteral(" TIPO IN ( ") + codes.join(QStringLiteral(" , ")) + QStringLiteral(" ) ");
    if (day)
        text += QStringLiteral("AND DATA_AGENDA_FILTRO = '") + day->toString(QStringLiteral("dd/MM/yyyy")) + u'\'';
    return text;
}

std::optional<KindBox> boxToTickAgain(KindBox clicked, const KindSelection &after)
{
    if (clicked != KindBox::Agendados && clicked != KindBox::Atrasados && clicked != KindBox::SemAgenda)
        return std::nullopt;
    if (after.agendados || after.atrasados || after.semAgenda)
        return std::nullopt;
    return clicked == KindBox::SemAgenda ? KindBox::Agendados : KindBox::SemAgenda;
}

QColor queueRowColor(const QString &tipo, const QString &status)
{
    // Tested before the kinds because red wins over their colours: 'A' with "Bloqueado" is red,
    // while 'M' with it goes on to blue.
    const bool blocked = tipo != QLatin1String("L") && tipo != QLatin1String("M") && status == QLatin1String("Bloqueado");
    if (blocked)
        return QColor(0xFF, 0x00, 0x00);
    if (tipo == QLatin1String("A") || tipo == QLatin1String("C"))
        return QColor(0x00, 0x62, 0x00);
    if (tipo == QLatin1String("B"))
        return QColor(0x80, 0x00, 0xFF);
    if (tipo == QLatin1String("L"))
        return QColor(0xC0, 0x96, 0x01);
    if (tipo == QLatin1String("M"))
        return QColor(0x00, 0x00, 0xFF);
    // Codes the filter adds but no test above names, such as 'N' and 'X', end up black.
    return QColor(Qt::black);
}

} // namespace console
