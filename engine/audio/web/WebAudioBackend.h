#pragma once
// The web audio backend: Web Audio through a small JS library of ours (audio.js, linked with
// --js-library). Each sound's bytes are read once through AssetFiles and handed to the page, which
// decodes them with the browser's own decoder when first played. The audio context is
// made on the first touchend, pointerup or click (and resumed after any later suspension); until
// then the game runs silently: the music starts then, effects asked before are dropped.
// A sound whose file is still on its way (AssetFiles::isComing: the page fetches it in a later
// group) is not taken as missing: effects asked meanwhile are dropped, and the music asked for
// starts when its file arrives (filesArrived), paused if it was paused meanwhile.

#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine::audio::web {

class WebAudioBackend : public AudioBackend {
  public:
    WebAudioBackend();
    ~WebAudioBackend() override;

    void playMusic(const std::string& name, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    int playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

    // Some asset files arrived: every backend starts the music it was asked for if its file is now there.
    static void filesArrived();

  private:
    bool handOver(const std::string& name);  // the sound's bytes to the page, once; false if unreadable
    void startPendingMusic();
    std::string pendingMusic_;  // asked for while its file was on its way; empty if none
    bool pendingLoop_ = false;
    bool pendingPaused_ = false;
    std::set<std::string> handed_;  // names whose bytes the page has
    std::set<std::string> failed_;  // names that could not be read (logged once)
};

}  // namespace engine::audio::web
