/*
 * Writes each audio call into a list, stamped with the Director's time, instead of playing it.
 * Names of music and effects are first checked against the asset files, which affects the log but
 * not the record. The list can then be read whole or by operation.
 */
#include "engine/audio/recording/RecordingAudio.h"

#include "engine/base/AssetFiles.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine::audio::recording {

namespace {
// Fields that an operation does not use keep their defaults, so whole records can be compared with
// ==.
AudioCall call(const std::string& op) {
    AudioCall made;
    made.time = Director::instance().time();
    made.op = op;
    return made;
}
}  // namespace

void RecordingAudio::noteMissing(const std::string& name) {
    if (checked_.count(name)) return;
    if (AssetFiles::isComing(name)) return;  // on its way: looked at again when next asked for
    // Marked whether or not the file exists, so a name is looked up once and logged at most once.
    checked_.insert(name);
    if (!AssetFiles::exists(name)) log("%s: sound not found", name.c_str());
}

void RecordingAudio::playMusic(const std::string& name, bool loop) {
    noteMissing(name);
    AudioCall made = call("playMusic");
    made.file = name;
    made.loop = loop;
    calls_.push_back(made);
}

void RecordingAudio::pauseMusic() {
    calls_.push_back(call("pauseMusic"));
}

void RecordingAudio::resumeMusic() {
    calls_.push_back(call("resumeMusic"));
}

void RecordingAudio::setMusicVolume(float volume) {
    AudioCall made = call("setMusicVolume");
    made.volume = volume;
    calls_.push_back(made);
}

int RecordingAudio::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    noteMissing(name);
    AudioCall made = call("playEffect");
    made.file = name;
    made.loop = loop;
    made.pitch = pitch;
    made.pan = pan;
    made.gain = gain;
    calls_.push_back(made);
    // Ids count up from 1 even for a missing sound, so 0 is not returned here.
    return nextEffectId_++;
}

void RecordingAudio::stopAllEffects() {
    calls_.push_back(call("stopAllEffects"));
}

// Returns copies in call order, which stay valid after clear or further calls.
std::vector<AudioCall> RecordingAudio::callsOf(const std::string& op) const {
    std::vector<AudioCall> found;
    for (const AudioCall& made : calls_) {
        if (made.op == op) found.push_back(made);
    }
    return found;
}

}  // namespace engine::audio::recording
