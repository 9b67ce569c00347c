#pragma once

#include <QString>

namespace host {

// The module's own settings, each from an environment variable or else from its "name=" line of
// the configuration file (TELEMARKETING_CONFIG, else ~/.config/telemarketing/telemarketing.conf),
// which must be readable by its owner only.

// The role password: TELEMARKETING_ROLE_PASSWORD or "role_password=". Throws db::Error with what
// to do when it is missing or the file is open to others.
QString rolePassword();

// How long the module waits for an outside service to answer one request, in seconds:
// TELEMARKETING_HTTP_TIMEOUT or "http_timeout_seconds=", 30 when neither gives a positive number.
int httpTimeoutSeconds();

QString configurationPath();

} // namespace host
