/*
 * Drives SDL_mixer for one music track and a set of overlapping effects. Nothing sounds until
 * open() succeeds; before that, calls only keep the music volume or report missing names. Music
 * plays from musicBytes_, while effects go through chunkFor(), which fills the chunks_ map that
 * close() empties. Both read through readSound() and share reported_, so a name is logged once
 * whichever way it was asked for.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/AssetFiles.h"
#include "engine/base/Log.h"

namespace engine::audio::sdl {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkBytes = 1024;    // ~23 ms of latency at 44.1 kHz
constexpr int kMixingChannels = 16;  // the spa's looping sounds and quick taps overlap

// Maps 0..1 onto the mixer's 0..128, so 0.5 gives 64. The clamp matters below zero too: SDL_mixer
// takes a negative volume as a question and changes nothing.
int mixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
    close();
}

bool SdlAudioBackend::open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("sdl audio: no audio (%s); the game stays silent", SDL_GetError());
        return false;
    }
    // MP3 support is loaded on demand by SDL_mixer; a missing decoder shows when a file fails.
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0) {
        log("sdl audio: no audio device (%s); the game stays silent", Mix_GetError());
        // Undone here because close() returns at once while open_ is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL_mixer starts with 8 channels; with 16, a seventeenth effect at the same time finds none
    // free.
    Mix_AllocateChannels(kMixingChannels);
    // A volume set while closed was only stored, so it is applied now.
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    open_ = true;
    return true;
}

void SdlAudioBackend::close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_) {
        // Null entries stand for files that failed to load.
        if (chunk) Mix_FreeChunk(chunk);
    }
    chunks_.clear();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicName_.clear();
    // clear() would keep the capacity; the swap gives the memory back. It must follow
    // Mix_FreeMusic, because the track streams from these bytes.
    std::vector<std::uint8_t>().swap(musicBytes_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

// The first fault for a name wins: a later, different one is silent. close() leaves the set alone,
// so reopening does not log the name again.
void SdlAudioBackend::reportOnce(const std::string& name, const char* fault) {
    if (reported_.insert(name).second) log("%s: %s", name.c_str(), fault);
}

bool SdlAudioBackend::readSound(const std::string& name, std::vector<std::uint8_t>& bytes) {
    std::string fault;
    if (AssetFiles::read(name, bytes, fault)) return true;
    reportOnce(name, fault == "not found" ? "no such sound" : fault.c_str());
    return false;
}

void SdlAudioBackend::playMusic(const std::string& name, bool loop) {
    if (!open_) {
        if (!AssetFiles::exists(name)) reportOnce(name, "no such sound");
        return;
    }
    // The same track asked for again skips reading and decoding, and just starts over. For another
    // track, the old one is freed before readSound() overwrites the bytes it streams from.
    if (!music_ || name != musicName_) {
        if (music_) Mix_FreeMusic(music_);  // halts it first
        music_ = nullptr;
        musicName_.clear();
        if (!readSound(name, musicBytes_)) return;
        SDL_RWops* stream = SDL_RWFromConstMem(musicBytes_.data(), int(musicBytes_.size()));
        // The 1 hands the stream object to SDL_mixer to close; the bytes under it stay ours and
        // must outlive music_.
        music_ = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
        if (!music_) {
            std::string fault = std::string("cannot decode sound (") + Mix_GetError() + ")";
            reportOnce(name, fault.c_str());
            return;
        }
        musicName_ = name;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    // Loops: -1 for ever, 0 once.
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) log("%s: cannot play (%s)", name.c_str(), Mix_GetError());
}

void SdlAudioBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& name) {
    auto found = chunks_.find(name);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = nullptr;
    std::vector<std::uint8_t> bytes;
    if (readSound(name, bytes)) {
        // A local buffer is enough here: the effect is decoded whole before the call returns,
        // unlike music.
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
        if (!chunk) {
            std::string fault = std::string("cannot decode sound (") + Mix_GetError() + ")";
            reportOnce(name, fault.c_str());
        }
    }
    // A file that failed stays cached as null, so it is neither read nor logged again.
    chunks_[name] = chunk;
    return chunk;
}

// Returns 0 when nothing was started, otherwise an id counting up from 1. The id is not the mixer
// channel.
int SdlAudioBackend::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    if (!open_) {
        if (!AssetFiles::exists(name)) reportOnce(name, "no such sound");
        return 0;
    }
    Mix_Chunk* chunk = chunkFor(name);
    if (!chunk) return 0;
    if (pitch != 1.0f && !pitchReported_) {
        pitchReported_ = true;
        log("sdl audio: pitch %.2f is not supported; effects play at pitch 1.0", double(pitch));
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: this effect is dropped
    // A channel keeps the volume of its last effect, so volume and panning are set on each play,
    // once the channel is known.
    Mix_Volume(channel, mixerVolume(gain));
    // Full volume on both sides at the centre, fading the far side out towards either edge.
    float clampedPan = std::clamp(pan, -1.0f, 1.0f);
    // Pan 0.5 gives left 255 * 0.5 = 127.5, rounded to 128, and right 255, since 1.5 is cut to 1.
    auto left = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f - clampedPan)));
    auto right = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f + clampedPan)));
    Mix_SetPanning(channel, left, right);
    return nextEffectId_++;
}

void SdlAudioBackend::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

bool SdlAudioBackend::isMusicPlaying() const {
    return open_ && Mix_PlayingMusic() != 0;
}

bool SdlAudioBackend::isMusicPaused() const {
    return open_ && Mix_PausedMusic() != 0;
}

int SdlAudioBackend::playingEffects() const {
    return open_ ? Mix_Playing(-1) : 0;
}

// Passing -1 reads the volume without changing it. Steps of 1/128 show: 0.3 is stored as 38 and
// comes back as 0.296875.
float SdlAudioBackend::mixerMusicVolume() const {
    return open_ ? float(Mix_VolumeMusic(-1)) / float(MIX_MAX_VOLUME) : 0.0f;
}

}  // namespace engine::audio::sdl
