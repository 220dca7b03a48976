#pragma once
// The one audio player the game calls: one background music track (play, pause, resume, volume)
// and sound effects (play with loop, pitch, pan and gain; stop all). The calls go to the AudioBackend the
// platform set; with none set the calls only update the music state. The music state is kept here whatever
// the backend does.

#include <string>

namespace engine {

class AudioBackend;

struct MusicState {
    std::string file;      // the name last played, empty if none
    bool playing = false;  // a track was started (stays true while paused)
    bool paused = false;
    bool loop = false;
    float volume = 1.0f;  // 0..1
};

class Audio {
  public:
    static Audio& instance();

    void setBackend(AudioBackend* backend);  // not owned; null for none
    AudioBackend* backend() const { return backend_; }

    void playMusic(const std::string& file, bool loop);
    void pauseMusic();
    void resumeMusic();
    void setMusicVolume(float volume);  // clamped to 0..1
    float musicVolume() const { return music_.volume; }
    const MusicState& music() const { return music_; }

    // Returns the effect's id from the backend (0 when it cannot play).
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopAllEffects();

    void reset();  // music state back to none (tests)

  private:
    Audio() = default;
    AudioBackend* backend_ = nullptr;
    MusicState music_;
};

}  // namespace engine
