/*
 * Runs one of two registry checks according to the kind of request and reduces its outcome to a
 * single result. The dialog objects live on the stack, so what the result needs is read from them
 * before they are destroyed on return.
 */
#include "customers/RegistryCheck.h"

#include "customers/U_Sintegra2.h"
#include "customers/U_TelemarketingSintegraMarchant.h"
#include "framework/Modal.h"

namespace customers {

RegistryCheckResult registryCheck(QWidget *owner, const RegistryCheckRequest &request)
{
    if (request.kind == RegistryCheckRequest::Kind::StateRegistration) {
        TF_Sintegra sintegra(owner);
        QByteArray pagina;
        QString situacao;
        sintegra.ConsultarIE(request.uf, request.inscricaoEstadual, pagina, situacao);
        return RegistryCheckResult::Enabled;
    }
    TF_TelemarketingSintegraMarchant marchant({request.codigoCliente, request.codigoRepresentante,
                                               request.sequencialPedido, request.codigoEmpresa},
                                              owner);
    framework::showModal(&marchant);
    // Tested first, so that a dialog closed without a consultation reports NoneConsulted even
    // though habilitados may be 0 as well.
    if (marchant.consultou == 0)
        return RegistryCheckResult::NoneConsulted;
    return marchant.habilitados == 0 ? RegistryCheckResult::NoneEnabled : RegistryCheckResult::Enabled;
}

} // namespace customers
