#pragma once
// The one reader of the game's dumps for tests: find a scene node by name, resolve a pointer into
// a dump, compare values as dumps hold them, and check a scenario's dumps and shots against an
// expectation file, one check a line ("#" starts a comment):
//
//   DUMP POINTER JSON                  the value at POINTER equals JSON
//   DUMP count POINTER FIELD JSON N    N elements of the array at POINTER have FIELD equal to JSON
//   DUMP log-has TEXT                  some log line contains TEXT (the rest of the line)
//   DUMP log-lacks TEXT                no log line contains TEXT
//   DUMP bytes FILE POINTER            OUT/FILE is as many bytes long as the number at POINTER
//   png SHOT W H                       OUT/SHOT.png is a PNG picture of W x H pixels
//
// DUMP names OUT/DUMP.json. POINTER is a JSON pointer ("/globals/MUSIC"); "@name/..." starts at
// the scene node called name ("@soundButton/picture"). Numbers are equal within a millionth
// (relative): dumps hold floats and times summed frame by frame.

#include <string>

#include <nlohmann/json.hpp>

namespace support {

// The first node named `name`, depth first from `node` (a dump's "scene"), or null.
const nlohmann::json* findNode(const nlohmann::json& node, const std::string& name);
// The value a pointer names, or null when there is none (with `why` set).
const nlohmann::json* resolve(const nlohmann::json& dump, const std::string& pointer, std::string& why);
// Equal as dumps mean it: numbers within a millionth (relative), arrays and objects element by element.
bool sameValue(const nlohmann::json& a, const nlohmann::json& b);
// The size in a PNG file's header, or false if it is not a PNG file.
bool pngSize(const std::string& path, unsigned& width, unsigned& height);

// Checks the dumps and shots in `out` against the expectation file; prints every failed check to
// stderr and a summary to stdout. 0: all passed, 1: some failed, 2: the file is unreadable or
// malformed, or holds no check.
int checkScenario(const std::string& out, const std::string& expectFile);

}  // namespace support
