#pragma once
// The desktop audio backend: SDL2_mixer, which decodes the game's MP3s. One music stream and
// mixing channels for effects. Sounds are read through AssetFiles and decoded from memory;
// decoded effects are kept by name, so a sound played again is neither read nor decoded again.
//
// Where no audio device opens (no sound card, a server), open() logs one line and the backend
// stays silent: every call is accepted and does nothing, so the game runs on unchanged. A sound
// file that is missing or cannot be decoded logs one line naming it (once per file) and stays
// silent. Effects play at pitch 1.0 only; another pitch is logged once and played at 1.0.
//
// SDL and SDL_mixer headers stay in the .cpp; this header is free of them.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::audio::sdl {

class SdlAudioBackend : public AudioBackend {
  public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;  // close()
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Starts SDL's audio and opens the device (44.1 kHz stereo). False, with one log line, when
    // no device opens; the backend is then silent.
    bool open();
    void close();  // stops everything and frees every sound
    bool isOpen() const { return open_; }

    void playMusic(const std::string& name, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;  // 0..1, kept across tracks
    // pan -1 (left) .. 1 (right), gain 0..1
    int playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;

    // --- what the mixer is doing (tests) ---
    bool isMusicPlaying() const;  // a track is playing or paused
    bool isMusicPaused() const;
    int playingEffects() const;      // channels sounding now
    float mixerMusicVolume() const;  // the mixer's music volume now, 0..1 (0 if closed)
    int cachedEffects() const { return int(chunks_.size()); }

  private:
    Mix_Chunk* chunkFor(const std::string& name);
    bool readSound(const std::string& name, std::vector<std::uint8_t>& bytes);
    void reportOnce(const std::string& name, const char* fault);

    bool open_ = false;
    Mix_Music* music_ = nullptr;  // owned
    std::string musicName_;
    std::vector<std::uint8_t> musicBytes_;  // the music file; SDL_mixer streams from it
    float musicVolume_ = 1.0f;
    std::map<std::string, Mix_Chunk*> chunks_;  // by name; owned
    std::set<std::string> reported_;            // names already logged as missing or broken
    bool pitchReported_ = false;
    int nextEffectId_ = 1;
};

}  // namespace engine::audio::sdl
