/*
 * Turns each audio call into a call of a static Java method through JNI. A call first goes through
 * find, which looks up the environment, class and method, and then through finish, which clears a
 * pending exception and frees the class reference. Sounds are checked against the asset files
 * before Java is asked. Failures are logged and end in silence or id 0, and missing_ keeps the
 * same lookup failure from being logged on each call.
 */
#include "engine/audio/android/JavaAudioBackend.h"

#include "engine/base/AssetFiles.h"
#include "engine/base/Log.h"

namespace engine::audio::android {

JavaAudioBackend::JavaAudioBackend(JavaVM* vm, std::string javaClass)
    : vm_(vm), javaClass_(std::move(javaClass)) {}

// Looks everything up afresh on each call. Callers test call.method and must call finish only when
// it is set, since the failing paths here leave nothing to free.
JavaAudioBackend::Call JavaAudioBackend::find(const char* method, const char* signature) {
    Call call;
    void* env = nullptr;
    if (!vm_ || vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK || !env) {
        if (missing_.insert("thread").second)
            log("audio: %s skipped: this thread has no Java environment", method);
        return {};
    }
    call.env = static_cast<JNIEnv*>(env);
    call.javaClass = call.env->FindClass(javaClass_.c_str());
    if (!call.javaClass) {
        // A failed lookup leaves a Java exception pending, and most JNI functions must not be
        // called until it is cleared.
        call.env->ExceptionClear();
        if (missing_.insert(javaClass_).second)
            log("audio: no Java class %s; the game stays silent", javaClass_.c_str());
        return {};
    }
    call.method = call.env->GetStaticMethodID(call.javaClass, method, signature);
    if (!call.method) {
        call.env->ExceptionClear();
        call.env->DeleteLocalRef(call.javaClass);
        if (missing_.insert(method).second)
            log("audio: no static method %s.%s%s", javaClass_.c_str(), method, signature);
        return {};
    }
    return call;
}

// Frees the class reference by hand because a thread attached from native code does not return to
// Java after each call, so local references would pile up.
void JavaAudioBackend::finish(Call& call, const char* method) {
    if (call.env->ExceptionCheck()) {
        call.env->ExceptionClear();
        log("audio: %s threw a Java exception", method);
    }
    call.env->DeleteLocalRef(call.javaClass);
}

bool JavaAudioBackend::isThere(const std::string& name) {
    if (AssetFiles::exists(name)) return true;
    // The prefix keeps file names apart from the class and method names in the same set.
    if (missing_.insert("file:" + name).second) log("%s: not found; it stays silent", logName(name).c_str());
    return false;
}

void JavaAudioBackend::playMusic(const std::string& name, bool loop) {
    if (!isThere(name)) return;
    Call call = find("playMusic", "(Ljava/lang/String;Z)V");
    if (!call.method) return;
    jstring text = call.env->NewStringUTF(name.c_str());
    // Null means the string could not be made; finish then clears the exception this left.
    if (text) {
        call.env->CallStaticVoidMethod(call.javaClass, call.method, text, jboolean(loop));
        call.env->DeleteLocalRef(text);
    }
    finish(call, "playMusic");
}

void JavaAudioBackend::pauseMusic() {
    Call call = find("pauseMusic", "()V");
    if (!call.method) return;
    call.env->CallStaticVoidMethod(call.javaClass, call.method);
    finish(call, "pauseMusic");
}

void JavaAudioBackend::resumeMusic() {
    Call call = find("resumeMusic", "()V");
    if (!call.method) return;
    call.env->CallStaticVoidMethod(call.javaClass, call.method);
    finish(call, "resumeMusic");
}

void JavaAudioBackend::setMusicVolume(float volume) {
    Call call = find("setMusicVolume", "(F)V");
    if (!call.method) return;
    call.env->CallStaticVoidMethod(call.javaClass, call.method, jfloat(volume));
    finish(call, "setMusicVolume");
}

int JavaAudioBackend::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    if (!isThere(name)) return 0;
    // The signature must match the Java method exactly: a String, a boolean and three floats,
    // returning an int.
    Call call = find("playEffect", "(Ljava/lang/String;ZFFF)I");
    if (!call.method) return 0;
    jint id = 0;
    jstring text = call.env->NewStringUTF(name.c_str());
    if (text) {
        id = call.env->CallStaticIntMethod(call.javaClass, call.method, text, jboolean(loop), jfloat(pitch),
                                           jfloat(pan), jfloat(gain));
        call.env->DeleteLocalRef(text);
    }
    finish(call, "playEffect");
    return int(id);
}

void JavaAudioBackend::stopAllEffects() {
    Call call = find("stopAllEffects", "()V");
    if (!call.method) return;
    call.env->CallStaticVoidMethod(call.javaClass, call.method);
    finish(call, "stopAllEffects");
}

}  // namespace engine::audio::android
