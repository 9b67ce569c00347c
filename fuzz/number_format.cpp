// Display masks as screens and stored layouts write them: eight bytes of a double (any: NaN,
// infinities, subnormals), then the mask.
#include "dataset/NumberFormat.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < sizeof(double))
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const QString mask = QString::fromUtf8(reinterpret_cast<const char *>(data) + sizeof value, qsizetype(size - sizeof value));
    dataset::NumberFormat::parse(mask).format(value);
    dataset::NumberFormat().format(value);
    return 0;
}
