#include "src/web/WebDump.h"

#include "engine/Engine.h"
#include "src/dump/DumpFormat.h"

std::string webDump(const std::vector<engine::audio::recording::AudioCall>& audio,
                    const std::vector<shell::BridgeCall>& bridge, const std::vector<std::string>& log) {
    dump::DumpSources sources{engine::Director::instance().visibleSize(), audio, bridge, log};
    return dump::makeDump(sources).dump();
}
