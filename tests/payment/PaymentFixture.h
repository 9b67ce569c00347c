#pragma once

#include "CheckoutStandin.h"
#include "support/AddedRows.h"

#include <QDateTime>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace paytest {

using tmtest::AddedRows;

// One exchange of ZELTA_MAT.INTEGRACAO_LOG.
struct LogRow {
    double id = 0;
    QString recurso; // the resource's name
    QString identificador;
    QString chave;
    QString situacao;
    QString envio;
    QString retorno;
    QString mensagem;
    int resolve = 0;
    double resolvidoPor = 0;
};

// A test of the payment layer: the module's session open, one stand-in of the checkout service
// for the whole suite, and for each test an API of its own (the demo's resources and paths,
// the stand-in's credentials) with a card billing species that uses it. Everything the test
// added, log rows included, is removed afterwards.
class PaymentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static CheckoutStandin &standin();

    QString apiId() const { return QString::number(qint64(api_)); }
    double especie() const { return especie_; }
    // The API's address as stored (the stand-in's, with a trailing "/" unless told otherwise).
    void setApiUrl(const QString &url);
    void removeResource(const QString &name);
    void setStoredToken(const QString &token, const QDateTime &validUntil);
    QString storedToken() const;
    QDateTime storedTokenValidity() const;

    std::vector<LogRow> logRows() const; // of this test's API, oldest first
    QString ultimaMensagem(const QString &resource) const;
    QDateTime ponteiroIntegracao(const QString &resource) const;

    AddedRows rows;

private:
    double api_ = 0;
    double especie_ = 0;
};

} // namespace paytest
