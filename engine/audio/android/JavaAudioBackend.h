#pragma once
// The Android audio backend: music and effects are played by Android's media classes on the Java
// side (MediaPlayer for the one music track, SoundPool for effects, both reading the APK's
// assets by name), reached through JNI static methods of one Java class (kJavaClass):
//   playMusic(String name, boolean loop), pauseMusic(), resumeMusic(), setMusicVolume(float),
//   int playEffect(String name, boolean loop, float pitch, float pan, float gain), stopAllEffects().
// A sound the asset source does not have is logged once by name and not passed on; a Java
// exception is cleared and logged. Runs on the engine's thread, which the JavaVM has attached.

#include <jni.h>

#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine::audio::android {

class JavaAudioBackend : public AudioBackend {
  public:
    static constexpr const char* kJavaClass = "com/lagunella/dressup/GameAudio";

    // `vm` is not owned; `javaClass` is the class's binary name with slashes.
    explicit JavaAudioBackend(JavaVM* vm, std::string javaClass = kJavaClass);

    void playMusic(const std::string& name, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    int playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

  private:
    struct Call {
        JNIEnv* env = nullptr;
        jclass javaClass = nullptr;  // local reference
        jmethodID method = nullptr;
    };
    Call find(const char* method, const char* signature);  // empty (logged once) when missing
    void finish(Call& call, const char* method);           // exception check, local refs freed
    bool isThere(const std::string& name);                 // the asset exists (else logged once)

    JavaVM* vm_;
    std::string javaClass_;
    std::set<std::string> missing_;  // names and methods already logged
};

}  // namespace engine::audio::android
