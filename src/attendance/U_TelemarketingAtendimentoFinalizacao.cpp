// The end of the call: the order's checks before the screen may close.

#include "attendance/U_TelemarketingAtendimento.h"

// Nothing is checked yet: the screen closes and an order that was never saved is dropped.
bool TF_TelemarketingAtendimento::validaFinalizacao() { return true; }
