/*
 * Forwards audio calls to the page's C-linkage functions once the page has the sound's bytes.
 * handOver() is the gate for music and effects alike: a name ends up in handed_, in failed_, or in
 * neither while its file is coming. One music request can wait in pendingMusic_; filesArrived()
 * has each live backend try it again.
 */
#include "engine/audio/web/WebAudioBackend.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/AssetFiles.h"
#include "engine/base/Log.h"

extern "C" {
void lagunella_audio_init();
void lagunella_audio_load(const char* name, const unsigned char* bytes, int size);
void lagunella_audio_play_music(const char* name, int loop);
void lagunella_audio_pause_music();
void lagunella_audio_resume_music();
void lagunella_audio_set_music_volume(float volume);
int lagunella_audio_play_effect(const char* name, int loop, float pitch, float pan, float gain);
void lagunella_audio_stop_all_effects();
}

namespace engine::audio::web {

namespace {
// The constructor adds to this list and the destructor removes, so filesArrived() reaches only
// backends that still exist.
std::vector<WebAudioBackend*>& liveBackends() {
    static std::vector<WebAudioBackend*> backends;
    return backends;
}
}  // namespace

WebAudioBackend::WebAudioBackend() {
    lagunella_audio_init();
    liveBackends().push_back(this);
}

WebAudioBackend::~WebAudioBackend() {
    auto& live = liveBackends();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void WebAudioBackend::filesArrived() {
    for (WebAudioBackend* backend : liveBackends()) backend->startPendingMusic();
}

void WebAudioBackend::startPendingMusic() {
    if (pendingMusic_.empty() || AssetFiles::isComing(pendingMusic_)) return;
    std::string name;
    // Emptied before the attempt, so the request is used up even if the file turns out unreadable.
    name.swap(pendingMusic_);
    if (!handOver(name)) return;
    lagunella_audio_play_music(name.c_str(), pendingLoop_ ? 1 : 0);
    // The pause asked for while waiting came before this track had started, so it is repeated
    // after the start.
    if (pendingPaused_) lagunella_audio_pause_music();
}

bool WebAudioBackend::handOver(const std::string& name) {
    if (handed_.count(name)) return true;
    if (failed_.count(name)) return false;
    std::vector<std::uint8_t> bytes;
    std::string fault;
    if (!AssetFiles::read(name, bytes, fault)) {
        // Left out of failed_, or the name would be refused for good.
        if (AssetFiles::isComing(name)) return false;  // asked again once it arrives
        failed_.insert(name);
        engine::log("%s: %s", name.c_str(), fault == "not found" ? "no such sound" : fault.c_str());
        return false;
    }
    lagunella_audio_load(name.c_str(), bytes.data(), int(bytes.size()));
    handed_.insert(name);
    return true;
}

void WebAudioBackend::playMusic(const std::string& name, bool loop) {
    // Any new request drops the waiting one, so an older track cannot start later over a newer
    // choice.
    pendingMusic_.clear();
    if (!handOver(name)) {
        if (AssetFiles::isComing(name)) {
            pendingMusic_ = name;
            pendingLoop_ = loop;
            pendingPaused_ = false;
        }
        return;
    }
    lagunella_audio_play_music(name.c_str(), loop ? 1 : 0);
}

void WebAudioBackend::pauseMusic() {
    pendingPaused_ = true;
    lagunella_audio_pause_music();
}
void WebAudioBackend::resumeMusic() {
    pendingPaused_ = false;
    lagunella_audio_resume_music();
}
void WebAudioBackend::setMusicVolume(float volume) {
    lagunella_audio_set_music_volume(volume);
}

int WebAudioBackend::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    if (!handOver(name)) return 0;
    return lagunella_audio_play_effect(name.c_str(), loop ? 1 : 0, pitch, pan, gain);
}

void WebAudioBackend::stopAllEffects() {
    lagunella_audio_stop_all_effects();
}

}  // namespace engine::audio::web
