// Answers of the card-checkout service as its client reads them: the document, its pairs as
// texts, integers and dates, nested objects (as the recordings on the order read them), and the
// first pair of a name found anywhere (getCamposJsonString).
#include "payment/Cielo.API.Checkout.h"
#include "payment/Falha.h"
#include "payment/Json.h"

#include <cstdint>

namespace {

void readPairs(const payment::Json &object, int depth)
{
    for (const char *name : {"id", "url", "shortUrl", "amount", "createdDate", "status", "orderNumber", ""}) {
        try {
            const QString text = payment::requiredText(object, name);
            payment::integerValue(text, name);
        } catch (const payment::Falha &) {
        }
        try {
            if (const std::optional<QString> text = payment::pairText(object, name))
                payment::isoDateTime(*text, name);
        } catch (const payment::Falha &) {
        }
        try {
            if (depth < 3)
                readPairs(payment::requiredObject(object, name), depth + 1);
        } catch (const payment::Falha &) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const char *name : {"orderNumber", "id", " STATUS ", ""})
        TCieloCheckout::getCamposJsonString(text, QString::fromLatin1(name));
    try {
        const payment::Json answer = payment::answerObject(text);
        readPairs(answer, 0);
    } catch (const payment::Falha &) {
    }
    return 0;
}
