#pragma once
// The dump of lagunella-run: what the game shows and did, as JSON (nlohmann-json).
//
//   screen       class name of the shown screen (during a fade: the old one until the exchange)
//   fading, time, visibleSize [w, h]
//   globals      the fifteen shared integers by name
//   audio        music {file, playing, paused, loop, volume}; calls [{t, op, ...}] since start
//   bridge       [{t, op, args}] since start; log: every line since start
//   scene        {type: "Scene", children: [...]}: the screen layer is not a node of its own, its
//                children are listed as the scene's (it sits unscaled at the origin). Each node:
//                name, type, picture (null for nodes without one), x, y, scaleX, scaleY, rotation,
//                opacity, visible, z, box [x, y, w, h] in screen points, children.

#include <string>

#include <nlohmann/json.hpp>

#include "tools/run/GameStage.h"

namespace runner {

nlohmann::ordered_json makeDump(GameStage& stage);
nlohmann::ordered_json nodeDump(const engine::Node& node);
nlohmann::ordered_json globalsDump();
// Writes the JSON, indented, to `path`; false if the file cannot be written.
bool writeJson(const std::string& path, const nlohmann::ordered_json& json);

}  // namespace runner
