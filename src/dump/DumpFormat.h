#pragma once
// The game's dump, wherever the game runs (lagunella-run on the headless stage, the web page's
// window.lagunella.dump()): what the game shows and did, as JSON (nlohmann-json).
//
//   screen       class name of the shown screen (during a fade: the old one until the exchange)
//   fading, time, visibleSize [w, h]
//   globals      the fifteen shared integers by name
//   audio        music {file, playing, paused, loop, volume}; calls [{t, op, ...}]: the latest
//                kDumpTail since start, callsEarlier: how many came before them
//   bridge       [{t, op, args}] since start; log: the latest kDumpTail lines since start,
//                logEarlier: how many lines came before them
//   scene        {type: "Scene", children: [...]}: the screen layer is not a node of its own, its
//                children are listed as the scene's (it sits unscaled at the origin). Each node:
//                name, type, picture (null for nodes without one), x, y, scaleX, scaleY, rotation,
//                opacity, visible, z, box [x, y, w, h] in screen points, children.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/audio/recording/RecordingAudio.h"
#include "src/shell/Screen.h"
#include "src/shell/bridge/RecordingBridge.h"

namespace dump {

// What a dump is made of besides the Director's own state (the shown scene, the clock, the fade).
struct DumpSources {
    engine::Size visibleSize;
    const std::vector<engine::audio::recording::AudioCall>& audioCalls;
    const std::vector<shell::BridgeCall>& bridgeCalls;
    const std::vector<std::string>& log;
    std::size_t loggedBefore = 0;  // lines logged before the first of `log`
};

// The most audio calls and log lines a dump carries (the latest ones).
constexpr std::size_t kDumpTail = 1000;

nlohmann::ordered_json makeDump(const DumpSources& sources);
nlohmann::ordered_json nodeDump(const engine::Node& node);
nlohmann::ordered_json globalsDump();
// Writes the JSON, indented, to `path`; false if the file cannot be written.
bool writeJson(const std::string& path, const nlohmann::ordered_json& json);

shell::Screen* shownScreen();                     // the screen of the shown scene, null if none
std::string className(const engine::Node& node);  // demangled ("Level_Screen")

}  // namespace dump
