/*
 * Keeps the music state and forwards calls to the backend, if one is set. State is updated before
 * the backend is called, so music() answers the same with or without a sound device. Effects leave
 * no state here.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace engine {

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

void Audio::setBackend(AudioBackend* backend) {
    backend_ = backend;
}

// A new track clears any pause but keeps the volume.
void Audio::playMusic(const std::string& file, bool loop) {
    music_.file = file;
    music_.playing = true;
    music_.paused = false;
    music_.loop = loop;
    if (backend_) backend_->playMusic(file, loop);
}

void Audio::pauseMusic() {
    // Before any track was started there is nothing to mark as paused.
    if (music_.playing) music_.paused = true;
    if (backend_) backend_->pauseMusic();
}

void Audio::resumeMusic() {
    music_.paused = false;
    if (backend_) backend_->resumeMusic();
}

void Audio::setMusicVolume(float volume) {
    music_.volume = std::clamp(volume, 0.0f, 1.0f);
    if (backend_) backend_->setMusicVolume(music_.volume);
}

int Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!backend_) return 0;
    return backend_->playEffect(file, loop, pitch, pan, gain);
}

void Audio::stopAllEffects() {
    if (backend_) backend_->stopAllEffects();
}

// The backend stays set and is not told.
void Audio::reset() {
    music_ = MusicState();
}

}  // namespace engine
