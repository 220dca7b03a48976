#pragma once
// The web audio backend: Web Audio through a small JS library of ours (audio.js, linked with
// --js-library). The browser decodes the MP3s from the virtual file system. The audio context is
// made on the first touchend, pointerup or click (and resumed after any later suspension); until
// then the game runs silently: the music starts then, effects asked before are dropped.

#include "engine/audio/AudioBackend.h"

namespace engine::audio::web {

class WebAudioBackend : public AudioBackend {
public:
    WebAudioBackend();

    void playMusic(const std::string& name, const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    int playEffect(const std::string& name, const std::string& path, bool loop, float pitch, float pan,
                   float gain) override;
    void stopAllEffects() override;
};

}  // namespace engine::audio::web
