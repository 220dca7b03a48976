// The JNI entry points the Java activity calls: static native methods of
// com.lagunella.dressup.GameNative (android/app/src/main/java/com/lagunella/dressup/GameNative.java).
// Each turns Java's arguments into the AndroidPlatform call of the same name; all of them run on
// the GL thread of the activity's GLSurfaceView.

#include <android/asset_manager.h>
#include <android/asset_manager_jni.h>
#include <android/log.h>
#include <jni.h>

#include <memory>
#include <vector>

#include "engine/audio/android/JavaAudioBackend.h"
#include "engine/base/AssetFiles.h"
#include "engine/base/Log.h"
#include "engine/platform/android/AndroidPlatform.h"
#include "engine/platform/android/AssetManagerSource.h"

// Makes the application object: the game's native entry. The game's program defines it
// (src/android/NativeEntry.h); the engine only calls it, once per process.
extern "C" void lagunella_android_app_init(JNIEnv* env, jobject activity);

using engine::platform::android::AndroidPlatform;
using engine::platform::android::Pointer;
using engine::platform::android::TouchPhase;

namespace {

constexpr const char* kLogTag = "lagunella";

struct JavaSide {
    jobject assets = nullptr;  // global reference: the AssetManager behind the asset source
    std::unique_ptr<engine::audio::android::JavaAudioBackend> audio;
    bool entered = false;  // the native entry has run in this process
};

JavaSide& javaSide() {
    static JavaSide side;
    return side;
}

void logToSystem(const std::string& line) {
    __android_log_write(ANDROID_LOG_INFO, kLogTag, line.c_str());
}

}  // namespace

extern "C" {

// Returns the six GL attributes (red, green, blue, alpha, depth, stencil bits) for the view's EGL
// config. `assetManager` is the activity's android.content.res.AssetManager.
JNIEXPORT jintArray JNICALL Java_com_lagunella_dressup_GameNative_nativeInit(JNIEnv* env, jclass,
                                                                             jobject activity,
                                                                             jobject assetManager) {
    JavaSide& side = javaSide();
    engine::setLogSink(logToSystem);
    // An earlier activity whose destroy never reached its GL thread (the view can stop first).
    if (AndroidPlatform::instance().isBooted()) AndroidPlatform::instance().stop();
    if (!side.entered) {
        side.entered = true;
        lagunella_android_app_init(env, activity);
    }
    if (side.assets) env->DeleteGlobalRef(side.assets);
    side.assets = assetManager ? env->NewGlobalRef(assetManager) : nullptr;
    AAssetManager* manager = side.assets ? AAssetManager_fromJava(env, side.assets) : nullptr;
    if (!manager) engine::log("android: no asset manager; every asset is missing");
    engine::AssetFiles::install(std::make_unique<engine::platform::android::AssetManagerSource>(manager));

    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    side.audio = std::make_unique<engine::audio::android::JavaAudioBackend>(vm);
    AndroidPlatform::instance().setAudio(side.audio.get());

    engine::GLContextAttributes asked = AndroidPlatform::instance().start();
    const jint values[6] = {asked.red, asked.green, asked.blue, asked.alpha, asked.depth, asked.stencil};
    jintArray attributes = env->NewIntArray(6);
    if (attributes) env->SetIntArrayRegion(attributes, 0, 6, values);
    return attributes;
}

JNIEXPORT void JNICALL Java_com_lagunella_dressup_GameNative_nativeSurfaceCreated(JNIEnv*, jclass) {
    AndroidPlatform::instance().surfaceCreated();
}

JNIEXPORT void JNICALL Java_com_lagunella_dressup_GameNative_nativeSurfaceChanged(JNIEnv*, jclass, jint width,
                                                                                  jint height) {
    AndroidPlatform::instance().surfaceChanged(width, height);
}

JNIEXPORT void JNICALL Java_com_lagunella_dressup_GameNative_nativeDrawFrame(JNIEnv*, jclass,
                                                                             jlong frameTimeNanos) {
    AndroidPlatform::instance().drawFrame(frameTimeNanos);
}

// `phase`: 0 began, 1 moved, 2 ended, 3 cancelled; one entry per pointer in the three arrays.
JNIEXPORT void JNICALL Java_com_lagunella_dressup_GameNative_nativeTouches(JNIEnv* env, jclass, jint phase,
                                                                           jintArray ids, jfloatArray xs,
                                                                           jfloatArray ys) {
    if (phase < 0 || phase > 3 || !ids || !xs || !ys) return;
    jsize count = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) != count || env->GetArrayLength(ys) != count) return;
    const auto n = static_cast<std::size_t>(count);
    std::vector<jint> idValues(n);
    std::vector<jfloat> x(n), y(n);
    env->GetIntArrayRegion(ids, 0, count, idValues.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());
    std::vector<Pointer> pointers(n);
    for (std::size_t i = 0; i < pointers.size(); ++i) pointers[i] = Pointer{idValues[i], x[i], y[i]};
    AndroidPlatform::instance().touches(TouchPhase(phase), pointers.data(), int(count));
}

JNIEXPORT void JNICALL Java_com_lagunella_dressup_GameNative_nativePause(JNIEnv*, jclass) {
    AndroidPlatform::instance().pause();
}

JNIEXPORT void JNICALL Java_com_lagunella_dressup_GameNative_nativeResume(JNIEnv*, jclass) {
    AndroidPlatform::instance().resume();
}

// True when the game took the key; false: the activity finishes.
JNIEXPORT jboolean JNICALL Java_com_lagunella_dressup_GameNative_nativeBackKey(JNIEnv*, jclass) {
    return AndroidPlatform::instance().backKey() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_lagunella_dressup_GameNative_nativeLowMemory(JNIEnv*, jclass) {
    AndroidPlatform::instance().lowMemory();
}

JNIEXPORT void JNICALL Java_com_lagunella_dressup_GameNative_nativeSurfaceDestroyed(JNIEnv*, jclass) {
    AndroidPlatform::instance().surfaceDestroyed();
}

JNIEXPORT void JNICALL Java_com_lagunella_dressup_GameNative_nativeDestroy(JNIEnv* env, jclass) {
    AndroidPlatform::instance().stop();
    AndroidPlatform::instance().setAudio(nullptr);
    JavaSide& side = javaSide();
    side.audio.reset();
    engine::AssetFiles::install(nullptr);
    if (side.assets) env->DeleteGlobalRef(side.assets);
    side.assets = nullptr;
}

}  // extern "C"
