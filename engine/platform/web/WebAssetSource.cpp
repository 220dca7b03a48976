#include "engine/platform/web/WebAssetSource.h"

#include <emscripten.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/web/WebAudioBackend.h"

namespace engine::platform::web {

namespace {
std::map<std::string, float>& reported() {
    static std::map<std::string, float> groups;
    return groups;
}
}  // namespace

// JavaScript, kept as written rather than as the formatter would lay out C++.
// clang-format off
namespace {
// The size of `name` as the page holds it, or -1 if the page wrote no such file.
int pageFileSize(const std::string& name) {
    return EM_ASM_INT({
        var bytes = Module.lagunellaStages && Module.lagunellaStages.file(UTF8ToString($0));
        return bytes ? bytes.length : -1;
    }, name.c_str());
}
// Its first `count` bytes (count <= its size) into `to`.
void copyPageFile(const std::string& name, std::uint8_t* to, std::size_t count) {
    EM_ASM({ HEAPU8.set(Module.lagunellaStages.file(UTF8ToString($0)).subarray(0, $2), $1); },
           name.c_str(), to, count);
}
}  // namespace
// clang-format on

bool WebAssetSource::exists(const std::string& name) const {
    return pageFileSize(name) >= 0 || FolderAssetSource::exists(name);
}

bool WebAssetSource::read(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                          std::size_t maxBytes) const {
    int size = pageFileSize(name);
    if (size < 0) return FolderAssetSource::read(name, bytes, fault, maxBytes);
    bytes.clear();
    if (std::size_t(size) > maxBytes) {
        fault = "larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    bytes.resize(std::size_t(size));
    if (size > 0) copyPageFile(name, bytes.data(), bytes.size());
    return true;
}

bool WebAssetSource::readStart(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                               std::size_t count) const {
    int size = pageFileSize(name);
    if (size < 0) return FolderAssetSource::readStart(name, bytes, fault, count);
    bytes.resize(std::min(count, std::size_t(size)));
    if (!bytes.empty()) copyPageFile(name, bytes.data(), bytes.size());
    return true;
}

bool WebAssetSource::isGroupReady(const std::string& group) const {
    return groupProgress(group) >= 1.0f;
}

float WebAssetSource::groupProgress(const std::string& group) const {
    auto found = reported().find(group);
    return found == reported().end() ? 1.0f : found->second;
}

// JavaScript, kept as written rather than as the formatter would lay out C++.
// clang-format off
void WebAssetSource::askFirst(const std::string& group) const {
    if (isGroupReady(group)) return;
    EM_ASM({ if (Module.lagunellaStages) Module.lagunellaStages.askFirst(UTF8ToString($0)); }, group.c_str());
}

bool WebAssetSource::isComing(const std::string& name) const {
    return EM_ASM_INT({
        return Module.lagunellaStages && Module.lagunellaStages.isComing(UTF8ToString($0)) ? 1 : 0;
    }, name.c_str()) != 0;
}
// clang-format on

void WebAssetSource::setGroupProgress(const std::string& group, float progress) {
    float& known = reported()[group];
    const bool arrived = progress >= 1.0f && known < 1.0f;
    known = std::clamp(progress, 0.0f, 1.0f);
    if (arrived) audio::web::WebAudioBackend::filesArrived();
}

}  // namespace engine::platform::web

// The page: how far a group has come, 0..1 (1: its files are in the file system, or it failed).
extern "C" EMSCRIPTEN_KEEPALIVE void lagunella_group_progress(const char* group, double progress) {
    if (!group) return;
    engine::platform::web::WebAssetSource::setGroupProgress(group, float(progress));
}
