// The console's handover to the call screen, from the queue (a new order) and from the sales page
// (a change of an order).

#include "attendance/U_TelemarketingAtendimento.h"
#include "console/U_Telemarketing.h"

bool TF_Telemarketing::abreAtendimento(const QString &queryState, double sequencialPedido)
{
    const bool alteracao = queryState == u"Edit";
    const bool shown = TF_TelemarketingAtendimento::abreAtendimento(
        queryState, sequencialPedido, this,
        [&](TF_TelemarketingAtendimento &screen) { return !alteracao || ReabrePedido(sequencialPedido, *screen.DM); });
    // A change works in the order's company and customer: the open call shows the console's own
    // again.
    shareFocusedRow();
    return shown;
}
