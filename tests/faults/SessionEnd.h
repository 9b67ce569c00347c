#pragma once

#include "db/Connection.h"

#include <QString>

namespace faults {

// The text the agent reads when the connection to the server was lost under an operation.
QString lostConnectionText();

// The server session of `connection`: its process id.
int sessionOf(db::Connection &connection);

// Ends the server session `pid` from the administrator's connection, as a server restart or a
// broken network would, and waits until the server has let it go.
void endSession(int pid);

// Ends the session of `connection` at the moment it is about to send the `occurrence`-th
// statement whose text contains `fragment`: that statement, and the transaction it belongs to,
// meet a lost connection. Disarmed when the object goes away.
class SessionEndBefore {
public:
    SessionEndBefore(db::Connection &connection, QString fragment, int occurrence = 1);
    ~SessionEndBefore();
    SessionEndBefore(const SessionEndBefore &) = delete;
    SessionEndBefore &operator=(const SessionEndBefore &) = delete;

    bool ended() const { return ended_; }

private:
    int pid_;
    QString fragment_;
    int remaining_;
    bool ended_ = false;
};

} // namespace faults
