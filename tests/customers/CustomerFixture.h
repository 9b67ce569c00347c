#pragma once

#include "support/AddedRows.h"

#include <QString>
#include <gtest/gtest.h>

namespace custest {

// A legal-person customer of its own (entity, customer, two phones, one delivery place) added to
// the demo company for each test, with the open call on it; everything the windows add for it
// is removed afterwards.
class CustomerTest : public ::testing::Test {
public:
    static constexpr const char *Cnpj = "11222333000181";
    static constexpr const char *CepPrincipal = "00108111"; // Rua das Palmeiras, Brasília, DF
    static constexpr const char *OutroCep = "00205111";     // Rua das Palmeiras, Porto Velho, RO

protected:
    static void SetUpTestSuite();
    void SetUp() override;

    // One column of the customer's row on the server, as text.
    QString clienteNoServidor(const QString &column) const;
    QString entidadeNoServidor(const QString &column) const;
    int count(const QString &sql) const;
    // Sets a configuration column for the test; put back afterwards.
    void configura(const QString &column, int value);

    double codigoCliente = 0;
    tmtest::AddedRows rows;
};

} // namespace custest
