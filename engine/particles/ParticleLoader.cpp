#include "engine/particles/ParticleLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/AssetPaths.h"
#include "engine/base/Log.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/PlistReader.h"

namespace engine {

namespace {

// The file's float fields and where they go; keys are lower-cased (see PlistReader).
struct FloatKey {
    const char* key;
    float ParticleConfig::*field;
};
constexpr FloatKey kFloatKeys[] = {
    {"duration", &ParticleConfig::duration},
    {"particlelifespan", &ParticleConfig::lifespan},
    {"particlelifespanvariance", &ParticleConfig::lifespanVariance},
    {"angle", &ParticleConfig::angle},
    {"anglevariance", &ParticleConfig::angleVariance},
    {"startparticlesize", &ParticleConfig::startSize},
    {"startparticlesizevariance", &ParticleConfig::startSizeVariance},
    {"finishparticlesize", &ParticleConfig::finishSize},
    {"finishparticlesizevariance", &ParticleConfig::finishSizeVariance},
    {"rotationstart", &ParticleConfig::startSpin},
    {"rotationstartvariance", &ParticleConfig::startSpinVariance},
    {"rotationend", &ParticleConfig::finishSpin},
    {"rotationendvariance", &ParticleConfig::finishSpinVariance},
    {"speed", &ParticleConfig::speed},
    {"speedvariance", &ParticleConfig::speedVariance},
    {"radialacceleration", &ParticleConfig::radialAcceleration},
    {"radialaccelvariance", &ParticleConfig::radialAccelerationVariance},
    {"tangentialacceleration", &ParticleConfig::tangentialAcceleration},
    {"tangentialaccelvariance", &ParticleConfig::tangentialAccelerationVariance},
    {"maxradius", &ParticleConfig::startRadius},
    {"maxradiusvariance", &ParticleConfig::startRadiusVariance},
    {"minradius", &ParticleConfig::finishRadius},
    {"minradiusvariance", &ParticleConfig::finishRadiusVariance},
    {"rotatepersecond", &ParticleConfig::rotatePerSecond},
    {"rotatepersecondvariance", &ParticleConfig::rotatePerSecondVariance},
};

struct VecKey {
    const char* key;
    Vec2 ParticleConfig::*field;
    float Vec2::*component;
};
constexpr VecKey kVecKeys[] = {
    {"sourcepositionvariancex", &ParticleConfig::positionVariance, &Vec2::x},
    {"sourcepositionvariancey", &ParticleConfig::positionVariance, &Vec2::y},
    {"gravityx", &ParticleConfig::gravity, &Vec2::x},
    {"gravityy", &ParticleConfig::gravity, &Vec2::y},
};

struct ColorKey {
    const char* prefix;  // followed by "red", "green", "blue", "alpha"
    Color4F ParticleConfig::*field;
};
constexpr ColorKey kColorKeys[] = {
    {"startcolor", &ParticleConfig::startColor},
    {"startcolorvariance", &ParticleConfig::startColorVariance},
    {"finishcolor", &ParticleConfig::finishColor},
    {"finishcolorvariance", &ParticleConfig::finishColorVariance},
};

// The blend factors OpenGL ES 2 accepts in glBlendFunc; anything else keeps the default.
bool isBlendFactor(double value) {
    constexpr unsigned int kSrcAlphaSaturate = 0x0308;
    constexpr unsigned int kConstantFirst = 0x8001, kConstantLast = 0x8004;
    if (value != std::floor(value) || value < 0.0) return false;
    unsigned int factor = unsigned(value);
    return factor == blend::kZero || factor == blend::kOne ||
           (factor >= blend::kSrcColor && factor <= kSrcAlphaSaturate) ||
           (factor >= kConstantFirst && factor <= kConstantLast);
}

bool number(const PlistDict& dict, const std::string& key, double& value) {
    auto found = dict.find(key);
    return found != dict.end() && plistNumber(found->second, value);
}

std::string text(const PlistDict& dict, const std::string& key) {
    auto found = dict.find(key);
    return found == dict.end() ? std::string() : found->second.text;
}

float clamped01(double value) {
    return float(std::clamp(value, 0.0, 1.0));
}

void readNumbers(const PlistDict& dict, ParticleConfig& config) {
    double value = 0.0;
    for (const FloatKey& entry : kFloatKeys) {
        if (number(dict, entry.key, value)) config.*entry.field = float(value);
    }
    for (const VecKey& entry : kVecKeys) {
        if (number(dict, entry.key, value)) (config.*entry.field).*entry.component = float(value);
    }
    for (const ColorKey& entry : kColorKeys) {
        Color4F& color = config.*entry.field;
        std::string prefix = entry.prefix;
        if (number(dict, prefix + "red", value)) color.r = clamped01(value);
        if (number(dict, prefix + "green", value)) color.g = clamped01(value);
        if (number(dict, prefix + "blue", value)) color.b = clamped01(value);
        if (number(dict, prefix + "alpha", value)) color.a = clamped01(value);
    }
    if (number(dict, "emittertype", value)) {
        config.mode = std::lround(value) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    }
    if (number(dict, "rotationisdir", value)) config.rotationIsDirection = value != 0.0;
    if (number(dict, "blendfuncsource", value) && isBlendFactor(value)) config.blend.src = unsigned(value);
    if (number(dict, "blendfuncdestination", value) && isBlendFactor(value)) {
        config.blend.dst = unsigned(value);
    }
}

void readMaxParticles(const std::string& name, const PlistDict& dict, ParticleConfig& config) {
    double value = 0.0;
    if (!number(dict, "maxparticles", value)) return;
    if (value > kMaxParticlesPerSystem) {
        log("%s: maxParticles %.0f is more than %d; using %d", name.c_str(), value, kMaxParticlesPerSystem,
            kMaxParticlesPerSystem);
        value = kMaxParticlesPerSystem;
    }
    config.maxParticles = std::max(0, int(std::lround(value)));
}

void readTexture(const std::string& name, const PlistDict& dict, ParticleConfig& config) {
    config.textureFileName = text(dict, "texturefilename");
    std::string embedded = text(dict, "textureimagedata");
    if (embedded.empty()) return;
    std::string fault;
    if (decodeEmbeddedImage(embedded, config.embeddedTexture, fault)) return;
    if (config.textureFileName.empty()) {
        log("%s: %s; no texture file name either, drawing plain squares", name.c_str(), fault.c_str());
    } else {
        log("%s: %s; using \"%s\" instead", name.c_str(), fault.c_str(), config.textureFileName.c_str());
    }
}

bool readWholeFile(const std::string& path, std::string& contents) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char chunk[16 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) contents.append(chunk, got);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

}  // namespace

bool parseParticleConfig(const std::string& name, std::string text, ParticleConfig& config,
                         std::string& fault) {
    config = ParticleConfig();
    if (text.compare(0, 6, "bplist") == 0) {
        fault = "binary property list, only the XML form is read";
        return false;
    }
    PlistDict dict;
    if (!readPlistDict(std::move(text), dict, fault)) return false;
    readNumbers(dict, config);
    readMaxParticles(name, dict, config);
    readTexture(name, dict, config);
    return true;
}

bool loadParticleConfig(const std::string& name, ParticleConfig& config) {
    config = ParticleConfig();
    std::string path = AssetPaths::resolve(name);
    if (path.empty()) {
        log("%s: no such particle file", name.c_str());
        return false;
    }
    std::string contents;
    if (!readWholeFile(path, contents)) {
        log("%s: cannot read file", name.c_str());
        return false;
    }
    std::string fault;
    if (!parseParticleConfig(name, std::move(contents), config, fault)) {
        log("%s: %s", name.c_str(), fault.c_str());
        config = ParticleConfig();
        return false;
    }
    return true;
}

}  // namespace engine
