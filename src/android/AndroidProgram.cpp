// The game's side of its Android library: when the Java activity loads it, the ad-and-share
// bridge is pointed at the Java bridge class (com.lagunella.dressup.AdBridge) through the JavaVM.
// The engine's Android backend (engine/platform/android) calls the native entry afterwards.

#include <jni.h>

#include <memory>

#include "src/shell/Bridge.h"
#include "src/shell/bridge/JniBridge.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    shell::setBridge(std::make_unique<shell::JniBridge>(vm));
    return JNI_VERSION_1_6;
}
