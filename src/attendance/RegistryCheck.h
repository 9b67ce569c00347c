#pragma once

#include <QString>

namespace attendance {

// The state taxpayer-registry check an order's save runs for its customer.
struct RegistryCheckRequest {
    enum class Kind {
        StateRegistration, // consult the customer's state registration (never refuses)
        Merchant           // the merchant's check of the customers it consults and enables
    };
    Kind kind = Kind::StateRegistration;
    double codigoCliente = 0;
    double codigoRepresentante = 0;
    QString uf;
    QString inscricaoEstadual;
};

enum class RegistryCheckResult { Enabled, NoneConsulted, NoneEnabled };

// Runs the check; answers Enabled while no registry check is available.
RegistryCheckResult registryCheck(const RegistryCheckRequest &request);

} // namespace attendance
