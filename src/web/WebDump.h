#pragma once
// The scenario runner's dump of the running web game, as the page's window.lagunella.dump() returns it.

#include <string>
#include <vector>

#include "engine/audio/recording/RecordingAudio.h"
#include "src/shell/bridge/RecordingBridge.h"

std::string webDump(const std::vector<engine::audio::recording::AudioCall>& audio,
                    const std::vector<shell::BridgeCall>& bridge, const std::vector<std::string>& log);
