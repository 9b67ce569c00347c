#pragma once

#include <QString>

namespace payment {

// The number stored for a payment status the service writes (compared ignoring case, as a whole):
// 1 pending, 2 paid, 3 denied, 4 expired, 5 cancelled, 6 not finished, 7 authorised,
// 8 chargeback; 0 for anything else.
int statusPagamento(const QString &status);

} // namespace payment
