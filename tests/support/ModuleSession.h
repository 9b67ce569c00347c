#pragma once

#include "host/U_Global_Library.h"
#include "support/TestDatabase.h"

namespace tmtest {

// The module's session object, opened as a demo agent the way DBSyncXE opens it (role password
// from the module's settings). Made once per test program and kept open.
inline TGlobal_Library &moduleSession(const QString &user = QStringLiteral("ana"))
{
    if (!Global_Library)
        Global_Library = new TGlobal_Library;
    if (!Global_Library->DBXConnection.isOpen())
        Global_Library->open(agentSettings(user));
    return *Global_Library;
}

} // namespace tmtest
