// The native entry: the engine's Android glue calls it once, after the Java activity has loaded
// the library. It logs its own name under the tag "main" and makes the one application object,
// which lives until the process ends.
//
// On the host (desktop builds and tests) the Android system log is stood in for by the engine's
// debug log, so the same file compiles and its behaviour can be checked everywhere.

#include "src/android/NativeEntry.h"

#include "src/screens/ScreenFactories.h"
#include "src/shell/AppDelegate.h"

#if defined(__ANDROID__)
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
