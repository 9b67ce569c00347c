// Statements with ":NAME" parameters, rewritten for the server.
#include "db/SqlText.h"

#include <QSet>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const db::PositionalSql out = db::toPositional(sql);
    // Without a colon there is nothing to rewrite; every name is listed once.
    if (!sql.contains(u':') && out.text != sql)
        __builtin_trap();
    if (out.names.size() != QSet<QString>(out.names.begin(), out.names.end()).size())
        __builtin_trap();
    return 0;
}
