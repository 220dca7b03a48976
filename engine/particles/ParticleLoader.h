#pragma once
// Reading particle designer files (.plist, XML) into a ParticleConfig.
//
// Lenient as exporters are: any number may be written as <integer>, <real> or even <string>; an
// empty value or one that is not a number keeps the field's default; colour components are
// clamped to 0..1; unknown keys are ignored. An embedded picture ("textureImageData") is used in
// preference to "textureFileName"; when it cannot be decoded, one line is logged and the file
// name is used instead. Only a file that is not a property list at all counts as malformed.

#include <cstddef>
#include <string>

#include "engine/particles/ParticleConfig.h"

namespace engine {

// More particles than this per system are refused (the file's number is lowered to it, logged):
// they would not read on a child's screen and would cost seconds per frame.
constexpr int kMaxParticlesPerSystem = 10000;

// The largest particle file read: an exported file with an embedded 512 x 512 picture is some
// 700 kB; larger ones are refused unread.
constexpr std::size_t kLargestParticleFile = 4u << 20;

// Fills `config` from the text of a particle file. `name` is only for the log lines. False when
// the text is not a property list; `fault` then says why and `config` is left at its defaults.
// Problems that still leave a usable system (a broken embedded picture, too many particles) are
// logged here, one line each, naming `name`.
bool parseParticleConfig(const std::string& name, std::string text, ParticleConfig& config,
                         std::string& fault);

// Reads `name` through AssetFiles once per asset source and search path (AssetFiles::generation):
// later calls copy the first one's config (sharing its embedded picture) without touching the
// file system; a file not there yet but coming (isComing) is tried again. On any failure (no such file, too
// large, malformed) logs one line "<name>: <fault>" for the life of the process and returns false with
// `config` at its defaults, which emit nothing.
bool loadParticleConfig(const std::string& name, ParticleConfig& config);

// Forgets every file read: a fresh boot of the game on the headless stage reads them anew.
void forgetParticleFiles();

}  // namespace engine
