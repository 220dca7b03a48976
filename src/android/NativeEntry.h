#pragma once
// The native entry the engine's Android glue calls once the library is loaded.

extern "C" {
// `env` (JNIEnv*) and `activity` (jobject) are ignored. Logs "lagunella_android_app_init" at debug
// priority under the tag "main" and allocates the application object (never freed: it lives as
// long as the process).
void lagunella_android_app_init(void* env, void* activity);
}
