/*
 * Turns a payment status word, Portuguese or English, into its number through one fixed table,
 * built on the first call and then shared by later ones.
 */
#include "payment/PaymentStatus.h"

#include <QHash>

namespace payment {

int statusPagamento(const QString &status)
{
    static const QHash<QString, int> numeros{
        {QStringLiteral("PENDENTE"), 1},       {QStringLiteral("PENDING"), 1},     {QStringLiteral("PAGO"), 2},
        {QStringLiteral("PAID"), 2},           {QStringLiteral("NEGADO"), 3},      {QStringLiteral("DENIED"), 3},
        {QStringLiteral("EXPIRADO"), 4},       {QStringLiteral("EXPIRED"), 4},     {QStringLiteral("CANCELADO"), 5},
        {QStringLiteral("CANCELED"), 5},       {QStringLiteral("ANULADO"), 5},     {QStringLiteral("VOIDED"), 5},
        {QStringLiteral("NÃO FINALIZADO"), 6}, {QStringLiteral("NOT FINISHED"), 6}, {QStringLiteral("AUTORIZADO"), 7},
        {QStringLiteral("AUTHORIZED"), 7},     {QStringLiteral("CHARGEBACK"), 8}};
    // The keys are upper case, so "paid" becomes "PAID" and gives 2; an empty word gives 0.
    return numeros.value(status.toUpper(), 0);
}

} // namespace payment
