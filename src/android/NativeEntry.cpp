// The native entry: the engine's Android glue calls it once, after the Java activity has loaded
// the library. It logs its own name under the tag "main" and makes the one application object,
// which lives until the process ends.
//
// In the game's Android library the line goes to the system log (android/log.h), on a device and
// in the host's JVM harness alike; elsewhere on the host (desktop builds and tests) the engine's
// debug log stands in for it, so the same file compiles and its behaviour can be checked everywhere.

#include "src/android/NativeEntry.h"

#include "src/screens/ScreenFactories.h"
#include "src/shell/AppDelegate.h"

#if defined(__ANDROID__) || LAGUNELLA_ANDROID_SYSTEM_LOG
#include <android/log.h>

static void logDebug(const char* tag, const char* text) {
    __android_log_write(ANDROID_LOG_DEBUG, tag, text);
}
#else
#include "engine/base/Log.h"

static void logDebug(const char* tag, const char* text) {
    engine::log("D/%s: %s", tag, text);
}
#endif

extern "C" void lagunella_android_app_init(JNIEnv* env, jobject activity) {
    logDebug("main", __func__);
    new AppDelegate(lagunellaScreens());
}
