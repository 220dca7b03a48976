#include "engine/audio/web/WebAudioBackend.h"

#include "engine/base/Log.h"

extern "C" {
void lagunella_audio_init();
void lagunella_audio_play_music(const char* path, int loop);
void lagunella_audio_pause_music();
void lagunella_audio_resume_music();
void lagunella_audio_set_music_volume(float volume);
int lagunella_audio_play_effect(const char* path, int loop, float pitch, float pan, float gain);
void lagunella_audio_stop_all_effects();
}

namespace engine::audio::web {

WebAudioBackend::WebAudioBackend() { lagunella_audio_init(); }

void WebAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    if (path.empty()) {
        engine::log("%s: no such sound", name.c_str());
        return;
    }
    lagunella_audio_play_music(path.c_str(), loop ? 1 : 0);
}

void WebAudioBackend::pauseMusic() { lagunella_audio_pause_music(); }
void WebAudioBackend::resumeMusic() { lagunella_audio_resume_music(); }
void WebAudioBackend::setMusicVolume(float volume) { lagunella_audio_set_music_volume(volume); }

int WebAudioBackend::playEffect(const std::string& name, const std::string& path, bool loop, float pitch,
                                float pan, float gain) {
    if (path.empty()) {
        engine::log("%s: no such sound", name.c_str());
        return 0;
    }
    return lagunella_audio_play_effect(path.c_str(), loop ? 1 : 0, pitch, pan, gain);
}

void WebAudioBackend::stopAllEffects() { lagunella_audio_stop_all_effects(); }

}  // namespace engine::audio::web
