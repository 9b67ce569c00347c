#pragma once

#include <QString>

namespace host {

// The module's own settings. The role password is read from TELEMARKETING_ROLE_PASSWORD or from
// the "role_password=" line of the configuration file (TELEMARKETING_CONFIG, else
// ~/.config/telemarketing/telemarketing.conf), which must be readable by its owner only.
// Throws db::Error with what to do when it is missing or the file is open to others.
QString rolePassword();

QString configurationPath();

} // namespace host
