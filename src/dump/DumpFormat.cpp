/*
 * Turns the state of the running game into one JSON tree. makeDump joins what the Director and
 * Audio singletons hold now with the recorded calls and log lines its caller passes in. The scene
 * part is a depth-first walk in which nodeDump and addChildren call each other. The JSON type is
 * ordered, so keys come out in the order they are written here.
 */
#include "src/dump/DumpFormat.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <typeinfo>

#include "src/shell/GameState.h"

namespace dump {
namespace {

using json = nlohmann::ordered_json;

// The nullptr at the end becomes JSON null. A button without a normal picture falls through to it
// too, so the key is present for each node.
json pictureOf(const engine::Node& node) {
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) return sprite->pictureName();
    if (auto* button = dynamic_cast<const engine::ui::Button*>(&node)) {
        if (engine::Texture* normal = button->normalPicture()) return normal->name();
    }
    return nullptr;
}

// The fields after t and op depend on the operation; one not named here keeps just those two.
json audioCallDump(const engine::audio::recording::AudioCall& call) {
    json entry = {{"t", call.time}, {"op", call.op}};
    if (call.op == "playMusic") {
        entry["file"] = call.file;
        entry["loop"] = call.loop;
    } else if (call.op == "setMusicVolume") {
        entry["volume"] = call.volume;
    } else if (call.op == "playEffect") {
        entry["file"] = call.file;
        entry["loop"] = call.loop;
        entry["pitch"] = call.pitch;
        entry["pan"] = call.pan;
        entry["gain"] = call.gain;
    }
    return entry;
}

// args is positional: the banner kind or the picture's three values come first, then the call's
// texts in their recorded order.
json bridgeCallDump(const shell::BridgeCall& call) {
    json args = json::array();
    if (call.op == "showBanner") args.push_back(call.kind);
    if (call.op == "savePicture") args = {call.width, call.height, call.bytes};
    for (const std::string& text : call.texts) args.push_back(text);
    return {{"t", call.time}, {"op", call.op}, {"args", args}};
}

// A Screen is replaced by its own children at the same place in the list, so the sibling order is
// kept and no entry appears for the screen itself.
void addChildren(const engine::Node& node, json& into) {
    for (const engine::Node* child : node.children()) {
        if (dynamic_cast<const shell::Screen*>(child)) {
            addChildren(*child, into);
        } else {
            into.push_back(nodeDump(*child));
        }
    }
}

}  // namespace

// x and y are the node's position as its parent sees it, while box carries the content rectangle
// through the whole chain of transforms. A node at x 10 in an unscaled, unrotated parent at x 100
// can therefore show x 10 beside a box starting near 110.
json nodeDump(const engine::Node& node) {
    engine::Rect box = node.nodeToWorldTransform().applyToRect(
        engine::Rect(0.0f, 0.0f, node.contentSize().width, node.contentSize().height));
    json children = json::array();
    addChildren(node, children);
    return {
        {"name", node.name()},        {"type", node.typeName()},
        {"picture", pictureOf(node)}, {"x", node.position().x},
        {"y", node.position().y},     {"scaleX", node.scaleX()},
        {"scaleY", node.scaleY()},    {"rotation", node.rotation()},
        {"opacity", node.opacity()},  {"visible", node.isVisible()},
        {"z", node.localZOrder()},    {"box", {box.origin.x, box.origin.y, box.size.width, box.size.height}},
        {"children", children},
    };
}

json globalsDump() {
    // Starts as an object, so the result would be {} rather than null if the table were empty.
    json globals = json::object();
    for (const SharedInteger& shared : kSharedState) globals[shared.name] = *shared.value;
    return globals;
}

json makeDump(const DumpSources& sources) {
    const engine::Director& director = engine::Director::instance();
    const engine::MusicState& music = engine::Audio::instance().music();
    // Only the latest lines and calls: a dump after a million moves stays a few hundred kB.
    std::size_t firstCall = sources.audioCalls.size() - std::min(sources.audioCalls.size(), kDumpTail);
    json calls = json::array();
    for (std::size_t i = firstCall; i < sources.audioCalls.size(); ++i)
        calls.push_back(audioCallDump(sources.audioCalls[i]));
    // Taking the smaller count first keeps the unsigned subtraction from wrapping: 300 lines give
    // 0, 1500 give 500. With loggedBefore at 200, the latter makes logEarlier 700.
    std::size_t firstLine = sources.log.size() - std::min(sources.log.size(), kDumpTail);
    json log = json::array();
    for (std::size_t i = firstLine; i < sources.log.size(); ++i) log.push_back(sources.log[i]);
    json bridge = json::array();
    for (const shell::BridgeCall& call : sources.bridgeCalls) bridge.push_back(bridgeCallDump(call));

    // These values stand when no scene is shown, so readers still find a type and an empty
    // children list.
    json scene = {{"type", "Scene"}, {"children", json::array()}};
    if (engine::Scene* shown = director.shownScene()) {
        scene["type"] = shown->typeName();
        addChildren(*shown, scene["children"]);
    }
    const engine::Size size = sources.visibleSize;
    shell::Screen* screen = shownScreen();
    return {
        {"screen", screen ? className(*screen) : std::string()},
        {"fading", director.isFading()},
        {"time", director.time()},
        {"visibleSize", {size.width, size.height}},
        {"globals", globalsDump()},
        {"audio",
         {{"music",
           {{"file", music.file},
            {"playing", music.playing},
            {"paused", music.paused},
            {"loop", music.loop},
            {"volume", music.volume}}},
          {"calls", calls},
          {"callsEarlier", firstCall}}},
        {"bridge", bridge},
        {"log", log},
        {"logEarlier", sources.loggedBefore + firstLine},
        {"scene", scene},
    };
}

// Looks at the scene's direct children and takes the first Screen; one nested deeper is not found.
// makeDump writes an empty name when this gives null.
shell::Screen* shownScreen() {
    engine::Scene* shown = engine::Director::instance().shownScene();
    if (!shown) return nullptr;
    for (engine::Node* child : shown->children()) {
        if (auto* found = dynamic_cast<shell::Screen*>(child)) return found;
    }
    return nullptr;
}

// typeid on the reference gives the object's dynamic class, not Node. If demangling fails, the
// mangled name is used instead. The demangler allocates its result with malloc, so it is freed
// here, after the copy into name; freeing null is harmless.
std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return name;
}

bool writeJson(const std::string& path, const nlohmann::ordered_json& json) {
    // Binary mode keeps line ends as plain newlines on each platform. An existing file is
    // replaced.
    std::ofstream file(path, std::ios::binary);
    if (!file) return false;
    file << json.dump(2) << '\n';
    return bool(file);
}

}  // namespace dump
