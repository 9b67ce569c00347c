/*
 * Answers Enabled whatever the request holds, so a caller never receives NoneConsulted or
 * NoneEnabled.
 */
#include "attendance/RegistryCheck.h"

namespace attendance {

RegistryCheckResult registryCheck(const RegistryCheckRequest &) { return RegistryCheckResult::Enabled; }

} // namespace attendance
