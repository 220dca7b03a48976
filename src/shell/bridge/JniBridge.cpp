/*
 * Each operation takes the same path: find looks up the thread's environment, the class and the
 * static method, the call is made, and finish clears what the call threw and frees the class
 * reference. An empty target, known by its null method, ends the operation before the call.
 * Nothing is cached, so each operation looks everything up afresh.
 */
#include "src/shell/bridge/JniBridge.h"

#include <jni.h>

#include "engine/base/Log.h"

namespace shell {

// Belongs to one operation on one thread: neither a JNIEnv pointer nor a local reference may be
// used on another thread.
struct JniBridge::Target {
    JNIEnv* env = nullptr;
    jclass javaClass = nullptr;  // local reference, deleted by finish()
    jmethodID method = nullptr;
};

JniBridge::JniBridge(JavaVM* vm, std::string javaClass) : vm_(vm), javaClass_(std::move(javaClass)) {}

JniBridge::Target JniBridge::find(const char* method, const char* signature) const {
    Target target;
    void* env = nullptr;
    // GetEnv only reports the environment of a thread that is already attached; it attaches none
    // itself. A null vm_ ends here too.
    if (!vm_ || vm_->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK || !env) {
        engine::log("bridge: %s skipped: this thread has no Java environment", method);
        return {};
    }
    target.env = static_cast<JNIEnv*>(env);
    target.javaClass = target.env->FindClass(javaClass_.c_str());
    if (!target.javaClass) {
        // A failed lookup leaves a Java exception pending, and most JNI functions must not be
        // called until it is cleared.
        target.env->ExceptionClear();
        engine::log("bridge: %s skipped: no Java class %s", method, javaClass_.c_str());
        return {};
    }
    target.method = target.env->GetStaticMethodID(target.javaClass, method, signature);
    if (!target.method) {
        target.env->ExceptionClear();
        // The caller gets an empty target and returns without calling finish, so the class
        // reference has to be freed here.
        target.env->DeleteLocalRef(target.javaClass);
        engine::log("bridge: %s skipped: no static method %s.%s%s", method, javaClass_.c_str(), method,
                    signature);
        return {};
    }
    return target;
}

// Needs a target that find filled in, as env is used untested. Clearing the exception keeps it
// from reaching the next operation's JNI calls. The reference is freed by hand because local
// references otherwise last until native code returns to Java.
void JniBridge::finish(Target& target, const char* method) const {
    if (target.env->ExceptionCheck()) {
        target.env->ExceptionClear();
        engine::log("bridge: %s threw a Java exception", method);
    }
    target.env->DeleteLocalRef(target.javaClass);
}

void JniBridge::showBanner(int kind) {
    Target target = find("showBanner", "(I)V");
    if (!target.method) return;
    target.env->CallStaticVoidMethod(target.javaClass, target.method, jint(kind));
    finish(target, "showBanner");
}

void JniBridge::hideBanner() {
    Target target = find("hideBanner", "()V");
    if (!target.method) return;
    target.env->CallStaticVoidMethod(target.javaClass, target.method);
    finish(target, "hideBanner");
}

void JniBridge::showFullScreenAd() {
    Target target = find("showFullScreenAd", "()V");
    if (!target.method) return;
    target.env->CallStaticVoidMethod(target.javaClass, target.method);
    finish(target, "showFullScreenAd");
}

void JniBridge::share(const std::string& title, const std::string& link, const std::string& description,
                      const std::string& caption, const std::string& picture) {
    // The descriptor must match the Java method exactly, here five strings and a void result, or
    // the lookup fails.
    Target target = find("share",
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                         "Ljava/lang/String;)V");
    if (!target.method) return;
    JNIEnv* env = target.env;
    jstring texts[5] = {env->NewStringUTF(title.c_str()), env->NewStringUTF(link.c_str()),
                        env->NewStringUTF(description.c_str()), env->NewStringUTF(caption.c_str()),
                        env->NewStringUTF(picture.c_str())};
    bool made = true;
    for (jstring text : texts) made = made && text;
    if (made) {
        env->CallStaticVoidMethod(target.javaClass, target.method, texts[0], texts[1], texts[2], texts[3],
                                  texts[4]);
    } else {
        env->ExceptionClear();
        engine::log("bridge: share skipped: a text could not be made into a Java string");
    }
    // Runs whether or not the call was made. DeleteLocalRef is one of the few functions allowed
    // while an exception from the call is still pending for finish.
    for (jstring text : texts) {
        if (text) env->DeleteLocalRef(text);
    }
    finish(target, "share");
}

void JniBridge::savePicture(const std::vector<std::uint8_t>& png, int width, int height) {
    Target target = find("savePicture", "([BII)V");
    if (!target.method) return;
    JNIEnv* env = target.env;
    jbyteArray bytes = env->NewByteArray(jsize(png.size()));
    if (bytes) {
        // Copies the bytes into the Java array, so png is not needed once this method returns.
        // jbyte is signed: byte 137 reaches Java as -119.
        env->SetByteArrayRegion(bytes, 0, jsize(png.size()), reinterpret_cast<const jbyte*>(png.data()));
        env->CallStaticVoidMethod(target.javaClass, target.method, bytes, jint(width), jint(height));
        env->DeleteLocalRef(bytes);
    } else {
        env->ExceptionClear();
        engine::log("bridge: savePicture skipped: no Java array of %zu bytes", png.size());
    }
    finish(target, "savePicture");
}

}  // namespace shell
