// The parameter text the host hands to DBSyncXE: Windows-1252 lines of NAME=VALUE, read up to
// the first NUL as the host's C string ends there.
#include "host/HostParams.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const QStringList lines = host::splitHostLines(text.c_str());
    for (const char *name : {"SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY", ""})
        host::hostParam(lines, QString::fromLatin1(name));
    return 0;
}
