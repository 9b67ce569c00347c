#pragma once

// The module's four entry points, called by the host in this order: DBSyncXE once, SetEmpresa
// optionally, Ex_F_Telemarketing, LibExit last. Database failures are not caught here: they reach
// the host as exceptions derived from std::exception, whose what() is the server's message.

#define TM_EXPORT extern "C" __attribute__((visibility("default")))

// Opens the main connection with the host's parameter text ("SERVER NAME", "USER NAME",
// "PASSWORD", "DEFAULT COMPANY"); the first two arguments are ignored.
TM_EXPORT void DBSyncXE(void *, void *, const char *parameters);

// Changes the working company of the open session.
TM_EXPORT void SetEmpresa(double company);

// Opens the console; only the low byte of `modal` is read.
TM_EXPORT void Ex_F_Telemarketing(void *, unsigned int modal);

// Frees what the module created at load time; only unloading may follow.
TM_EXPORT void LibExit();
