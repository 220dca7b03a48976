/*
 * Keeps one backend for the whole process and fills an empty slot with a LoggingBridge on the next
 * bridge() call, also after setBridge(nullptr).
 */
#include "src/shell/Bridge.h"

#include "src/shell/bridge/LoggingBridge.h"

namespace shell {
namespace {
std::unique_ptr<Bridge>& installed() {
    static std::unique_ptr<Bridge> backend;
    return backend;
}
}  // namespace

Bridge& bridge() {
    std::unique_ptr<Bridge>& backend = installed();
    if (!backend) backend = std::make_unique<LoggingBridge>();
    return *backend;
}

// The previous backend is destroyed here, so references obtained earlier from bridge() end with
// it.
void setBridge(std::unique_ptr<Bridge> backend) {
    installed() = std::move(backend);
}

}  // namespace shell
