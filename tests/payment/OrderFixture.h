#pragma once

#include "PaymentFixture.h"

#include <QDateTime>
#include <QVariant>
#include <string>
#include <vector>

namespace paytest {

// The order columns the checkout client writes.
struct OrderRow {
    QString idLink;
    QString urlLink;
    QString orderNumberLink;
    QString situacao;
    QString cartaoSituacao;
    QDateTime dataAlteracao;
};

// One row of the order's card-transaction history.
struct HistoryRow {
    QString operacao;
    QDateTime data;
    QDateTime dataEvento;
    QDateTime vigencia;
    QVariant valor;
    int status = 0;
    QString link;
    QString bandeira;
    QString codigoAutorizacao;
};

// A payment test with an order of its own paid by the test's card species: order number "T" +
// the key, one item of 3 units of 20 kg at 10.00 (value 30.00; 31.50 with the species' 5 %
// pre-authorisation surcharge; 60 kg).
class OrderPaymentTest : public PaymentTest {
protected:
    void SetUp() override;

    QString key() const { return QString::number(qint64(order_)); }
    double order() const { return order_; }
    QString numeroPedido() const { return QStringLiteral("T") + key(); }

    OrderRow orderRow() const;
    // One column of the order, as the server holds it.
    QVariant orderColumn(const QString &column) const;
    // The requests the checkout service received ("METHOD path"), the token's aside.
    static std::vector<std::string> serviceRequests();
    std::vector<HistoryRow> history() const;
    int notifications() const;
    // Sets order columns directly (the link and situations a test starts from).
    void setOrder(const QString &assignments, const db::Params &params = {});
    // A card-transaction row as earlier operations would have left it.
    void addHistory(const QString &operacao, double valor, const QDateTime &vigencia = {});
    // A receivable title of the order.
    void addTitle(double valor);

    // Creates the order's link through the client; its id.
    QString createLink();

private:
    double customer_ = 0;
    double order_ = 0;
};

} // namespace paytest
