/*
 * Asks the browser on every call and caches nothing; true means a network connection, not a
 * reachable server.
 */
#include "platform/web/WebNetworkStatus.h"

#include <emscripten/emscripten.h>
#include <emscripten/em_js.h>

namespace Tamber::Platform {

namespace {
EM_JS(int, NavigatorOnline, (), { return navigator.onLine ? 1 : 0; });
}  // namespace

bool WebNetworkStatus::IsReachable() const { return NavigatorOnline() != 0; }

}  // namespace Tamber::Platform
