#pragma once
// What an audio backend implements: the sound device behind engine::Audio. Backends: sdl
// (SDL2_mixer, desktop), web (Web Audio), recording (headless and tests).
//
// Sounds are named as the game spells them; a backend reads a sound's bytes through the asset
// seam (AssetFiles) when it first needs them and keeps what it decoded, so a sound played again is
// not read again. A missing or undecodable sound logs one line naming it and stays silent;
// nothing here may fail loudly.

#include <string>

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(const std::string& name, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0..1
    // Returns an id for the effect (any positive number; 0 when it could not play).
    virtual int playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;
};

}  // namespace engine
