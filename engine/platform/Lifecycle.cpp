/*
 * Passes background changes on to the application; the flag flips before each call, so a repeat
 * made inside it returns false.
 */
#include "engine/platform/Platform.h"

namespace engine::platform {

bool Lifecycle::enterBackground() {
    if (background_) return false;
    background_ = true;
    app_.didEnterBackground();
    return true;
}

bool Lifecycle::enterForeground() {
    if (!background_) return false;
    background_ = false;
    app_.willEnterForeground();
    return true;
}

}  // namespace engine::platform
