#include "engine/particles/ParticleLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/base/AssetFiles.h"
#include "engine/base/FileFaults.h"
#include "engine/base/Log.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/PlistReader.h"
#include "engine/render/PictureHeaderTable.h"

namespace engine {

namespace {

// Lines about what is wrong in a file that still gives a system: logged at once, or kept (a file
// read ahead, on another thread) to be logged when the file is first asked for, as if read then.
class Notes {
  public:
    explicit Notes(std::vector<std::string>* kept = nullptr) : kept_(kept) {}
    void operator()(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        va_list args, again;
        va_start(args, format);
        va_copy(again, args);
        int length = std::vsnprintf(nullptr, 0, format, args);
        va_end(args);
        std::string line(std::size_t(std::max(length, 0)), '\0');
        std::vsnprintf(line.data(), line.size() + 1, format, again);
        va_end(again);
        if (kept_) {
            kept_->push_back(std::move(line));
        } else {
            log("%s", line.c_str());
        }
    }

  private:
    std::vector<std::string>* kept_;
};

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
    // Range first: converting a number beyond unsigned int's range (1e39) is undefined.
    if (value != std::floor(value) || value < 0.0 || value > double(kConstantLast)) return false;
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

// A file's number as a float: beyond a float's range it is the largest float of its sign (a
// double beyond that range has no float value to convert to).
float toFloat(double value) {
    constexpr double kLargest = double(std::numeric_limits<float>::max());
    return float(std::clamp(value, -kLargest, kLargest));
}

void readNumbers(const PlistDict& dict, ParticleConfig& config) {
    double value = 0.0;
    for (const FloatKey& entry : kFloatKeys) {
        if (number(dict, entry.key, value)) config.*entry.field = toFloat(value);
    }
    for (const VecKey& entry : kVecKeys) {
        if (number(dict, entry.key, value)) (config.*entry.field).*entry.component = toFloat(value);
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
        config.mode = value >= 0.5 && value < 1.5 ? EmitterMode::Radius : EmitterMode::Gravity;
    }
    if (number(dict, "rotationisdir", value)) config.rotationIsDirection = value != 0.0;
    if (number(dict, "blendfuncsource", value) && isBlendFactor(value)) config.blend.src = unsigned(value);
    if (number(dict, "blendfuncdestination", value) && isBlendFactor(value)) {
        config.blend.dst = unsigned(value);
    }
}

void readMaxParticles(const std::string& name, const PlistDict& dict, ParticleConfig& config, Notes& note) {
    double value = 0.0;
    if (!number(dict, "maxparticles", value)) return;
    if (value > kMaxParticlesPerSystem) {
        note("%s: maxParticles %.10g is more than %d; using %d", logName(name).c_str(), value,
             kMaxParticlesPerSystem, kMaxParticlesPerSystem);
        value = kMaxParticlesPerSystem;
    }
    config.maxParticles = value > 0.0 ? int(std::lround(value)) : 0;  // in 0..kMaxParticlesPerSystem
}

void readTexture(const std::string& name, const PlistDict& dict, ParticleConfig& config, Notes& note) {
    config.textureFileName = text(dict, "texturefilename");
    std::string embedded = text(dict, "textureimagedata");
    if (embedded.empty()) return;
    std::string fault;
    auto picture = std::make_shared<DecodedImage>();
    if (decodeEmbeddedImage(embedded, *picture, fault)) {
        config.embeddedTexture = std::move(picture);
        return;
    }
    if (config.textureFileName.empty()) {
        note("%s: %s; no texture file name either, drawing plain squares", logName(name).c_str(),
             fault.c_str());
    } else {
        note("%s: %s; using \"%s\" instead", logName(name).c_str(), fault.c_str(),
             logName(config.textureFileName).c_str());
    }
}

bool parse(const std::string& name, std::string text, ParticleConfig& config, std::string& fault,
           Notes& note) {
    config = ParticleConfig();
    if (text.compare(0, 6, "bplist") == 0) {
        fault = "binary property list, only the XML form is read";
        return false;
    }
    PlistDict dict;
    if (!readPlistDict(std::move(text), dict, fault)) return false;
    readNumbers(dict, config);
    readMaxParticles(name, dict, config, note);
    readTexture(name, dict, config, note);
    return true;
}

// A particle file is read and parsed once per asset source and search path (until
// forgetParticleFiles) and its config, embedded picture included, shared by every system made
// from it. A file read ahead keeps its lines until it is first asked for.
struct LoadedFile {
    std::shared_ptr<const ParticleConfig> config;  // null: a bad file
    std::vector<std::string> notes;                // lines not logged yet
};
struct LoadedFiles {
    std::mutex mutex;
    std::unordered_map<std::string, LoadedFile> byKey;
};
LoadedFiles& loadedFiles() {
    static LoadedFiles files;
    return files;
}

// Another source or search path may hold another file of that name.
std::string keyOf(const std::string& name, std::uint64_t generation) {
    return name + '\n' + std::to_string(generation);
}

std::shared_ptr<const ParticleConfig> readParticleFile(const std::string& name) {
    std::vector<std::uint8_t> bytes;
    std::string fault;
    if (!AssetFiles::read(name, bytes, fault, kLargestParticleFile)) {
        reportFileFault(name, fault == "not found" ? "no such particle file" : fault);
        return nullptr;
    }
    auto config = std::make_shared<ParticleConfig>();
    Notes logNow;
    if (!parse(name, std::string(bytes.begin(), bytes.end()), *config, fault, logNow)) {
        reportFileFault(name, fault);
        return nullptr;
    }
    return config;
}

// On the thread that reads the pictures' headers ahead: a file that reads and parses well is kept
// with its lines for the main thread; anything else is left to be read when asked for (and
// logged then, as before).
void readParticleFileAhead(const std::string& name, std::uint64_t generation) {
    const std::string key = keyOf(name, generation);
    LoadedFiles& files = loadedFiles();
    {
        std::lock_guard<std::mutex> lock(files.mutex);
        if (files.byKey.count(key)) return;
    }
    std::vector<std::uint8_t> bytes;
    std::string fault;
    if (!AssetFiles::read(name, bytes, fault, kLargestParticleFile)) return;
    auto config = std::make_shared<ParticleConfig>();
    LoadedFile file;
    Notes keep(&file.notes);
    if (!parse(name, std::string(bytes.begin(), bytes.end()), *config, fault, keep)) return;
    file.config = std::move(config);
    std::lock_guard<std::mutex> lock(files.mutex);
    files.byKey.emplace(key, std::move(file));  // a read on the main thread meanwhile stays
}

// Particle files are read ahead with the pictures' headers, so that the tap that makes a screen
// with particle systems parses nothing (the spa's two took ~0.2 ms of it, a file with an
// embedded picture far more).
[[maybe_unused]] const bool kReadAhead = [] {
    PictureHeaderTable::alsoRead(".plist", &readParticleFileAhead);
    return true;
}();

}  // namespace

bool parseParticleConfig(const std::string& name, std::string text, ParticleConfig& config,
                         std::string& fault) {
    Notes logNow;
    return parse(name, std::move(text), config, fault, logNow);
}

bool loadParticleConfig(const std::string& name, ParticleConfig& config) {
    config = ParticleConfig();
    // Keyed by the asset source and search path as well, so that another one finds its own file;
    // not by the file's path, whose lookup costs a file-system call a folder (more than the copy
    // below, and 8 ms of a tap frame in a browser once).
    const std::string key = keyOf(name, AssetFiles::generation());
    LoadedFiles& files = loadedFiles();
    std::shared_ptr<const ParticleConfig> loaded;
    std::vector<std::string> notes;
    {
        std::lock_guard<std::mutex> lock(files.mutex);
        auto found = files.byKey.find(key);
        if (found != files.byKey.end()) {
            loaded = found->second.config;
            notes.swap(found->second.notes);
        } else {
            loaded = readParticleFile(name);
            // A file still on its way (a group the page is fetching) is read again once it came.
            if (loaded || !AssetFiles::isComing(name)) files.byKey.emplace(key, LoadedFile{loaded, {}});
        }
    }
    for (const std::string& line : notes) log("%s", line.c_str());
    if (!loaded) return false;
    config = *loaded;
    return true;
}

void forgetParticleFiles() {
    LoadedFiles& files = loadedFiles();
    std::lock_guard<std::mutex> lock(files.mutex);
    files.byKey.clear();
}

}  // namespace engine
