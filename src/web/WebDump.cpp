/*
 * Turns the recorded audio calls, bridge calls and log lines, with the director's visible size,
 * into one JSON text. The common part comes from dump::makeDump, and a "pictures" object of
 * loader, cache and browser decoder counts is then set on it.
 */
#include "src/web/WebDump.h"

#include "engine/Engine.h"
#include "engine/platform/web/WebPictureDecoder.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/TextureCache.h"
#include "src/dump/DumpFormat.h"

std::string webDump(const std::vector<engine::audio::recording::AudioCall>& audio,
                    const std::vector<shell::BridgeCall>& bridge, const std::vector<std::string>& log) {
    dump::DumpSources sources{engine::Director::instance().visibleSize(), audio, bridge, log};
    nlohmann::ordered_json dumped = dump::makeDump(sources);
    // How pictures arrived: a picture drawn before it had loaded was decoded in that frame.
    const engine::PictureLoader& loader = engine::PictureLoader::instance();
    const engine::TextureCacheStats& cache = engine::TextureCache::instance().stats();
    dumped["pictures"] = {
        {"decodedAtDraw", loader.decodedAtDraw()},
        {"fromBrowser", loader.platformUploads()},
        {"pending", loader.pending()},
        {"decodes", cache.decodes},
        {"uploads", cache.uploads},
        {"heldByPage", engine::platform::web::WebPictureDecoder::held()},
    };
    // Without an indent argument the JSON comes out as a single line.
    return dumped.dump();
}
