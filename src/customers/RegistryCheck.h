#pragma once

#include <QString>

class QWidget;

namespace customers {

// The state taxpayer-registry check an order's save runs for its customer.
struct RegistryCheckRequest {
    enum class Kind {
        StateRegistration, // consult the customer's state registration (never refuses)
        Merchant           // the merchant's check of the customers it consults and enables
    };
    Kind kind = Kind::StateRegistration;
    double codigoCliente = 0;
    double codigoRepresentante = 0;
    double sequencialPedido = 0; // the order being saved, and its company (merchant check)
    double codigoEmpresa = 0;
    QString uf; // the registration (state registration check)
    QString inscricaoEstadual;
};

enum class RegistryCheckResult { Enabled, NoneConsulted, NoneEnabled };

// Runs the check in dialogs on top of `owner`. The state registration check answers Enabled
// whatever the registry said; the merchant check answers what its consultations found.
RegistryCheckResult registryCheck(QWidget *owner, const RegistryCheckRequest &request);

} // namespace customers
