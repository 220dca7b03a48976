// Any bytes as a particle file: parsed leniently into a config (or refused with a reason), then a
// system made from it runs two seconds of frames. Nothing may crash, leak or hit undefined
// behaviour, and no system holds more particles than the file's limit.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/particles/ParticleLoader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});  // the reader's lines are not the point here
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ParticleConfig config;
    std::string fault;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!engine::parseParticleConfig("fuzz.plist", text, config, fault)) {
        if (fault.empty()) std::abort();
        return 0;
    }
    engine::ParticleSystem* system = engine::ParticleSystem::createWithConfig(config);
    system->retain();
    engine::AutoreleasePool::drain();
    for (int frame = 0; frame < 120; ++frame) {
        system->update(1.0f / 60.0f);
        if (system->particleCount() > engine::kMaxParticlesPerSystem) std::abort();
    }
    system->release();
    engine::TextureCache::instance().removeAll();  // a texture file name of the input stays cached otherwise
    return 0;
}
