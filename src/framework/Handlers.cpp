/*
 * Catches what a handler throws and turns it into false, with SilentStop listed ahead of its base
 * std::exception so that it opens no error box.
 */
#include "framework/Handlers.h"

#include "db/Error.h"
#include "framework/Prompts.h"

namespace framework {

bool runHandler(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const SilentStop &) {
    } catch (const db::Error &error) {
        showError(error.message());
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    }
    return false;
}

} // namespace framework
