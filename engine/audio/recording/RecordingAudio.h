#pragma once
// The recording audio backend (headless runs and tests): plays nothing and keeps every call in
// order with the Director's time. A name the asset files do not have is logged once and recorded all
// the same.

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::audio::recording {

struct AudioCall {
    double time = 0.0;  // Director::time() when asked
    std::string op;     // "playMusic", "pauseMusic", "resumeMusic", "setMusicVolume",
                        // "playEffect", "stopAllEffects"
    std::string file;   // playMusic and playEffect
    bool loop = false;
    float pitch = 1.0f;  // playEffect
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 1.0f;  // setMusicVolume
    bool operator==(const AudioCall&) const = default;
};

class RecordingAudio : public AudioBackend {
  public:
    void playMusic(const std::string& name, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    int playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    std::vector<AudioCall> callsOf(const std::string& op) const;  // only calls of one op
    void clear() { calls_.clear(); }

  private:
    void noteMissing(const std::string& name);
    std::vector<AudioCall> calls_;
    std::set<std::string> checked_;  // names looked up once (and logged once if missing)
    int nextEffectId_ = 1;
};

}  // namespace engine::audio::recording
