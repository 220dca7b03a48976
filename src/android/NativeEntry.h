#pragma once
// The native entry the engine's Android glue calls once the library is loaded.

// The JNI types it takes, as <jni.h> declares them for C++ (so the host builds without a JDK).
struct _JNIEnv;
typedef _JNIEnv JNIEnv;
class _jobject;
typedef _jobject* jobject;

extern "C" {
// `env` and `activity` are ignored. Logs "lagunella_android_app_init" at debug
// priority under the tag "main" and allocates the application object (never freed: it lives as
// long as the process).
void lagunella_android_app_init(JNIEnv* env, jobject activity);
}
