#pragma once
// Checking a folder of assets against the manifest: what the game would fail to load, and
// pictures whose size suggests a wrong export.

#include <string>
#include <vector>

#include "Manifest.h"

namespace assets {

// One line per problem, each starting with the file name: missing; not a decodable PNG, MP3 or
// particle plist (a truncated or corrupt file); a picture whose width or height differs from the
// placeholder's by more than a factor of two; a particle file whose texture is missing. Empty
// when all is well.
std::vector<std::string> checkPack(const std::vector<ManifestEntry>& manifest, const std::string& dir);

// The single checks, for one file's bytes; each returns an empty string or what is wrong.
std::string checkPicture(const std::string& bytes, int expectedWidth, int expectedHeight);
std::string checkSound(const std::string& path);
// `textureExists` tells whether a texture file named in the plist is present.
std::string checkParticles(const std::string& bytes,
                           bool (*textureExists)(const std::string& name, void* context), void* context);

// Decodes an MP3 file to mono float samples; false with `error` if it cannot.
bool decodeMp3(const std::string& path, std::vector<float>& samples, int& rate, std::string& error);

}  // namespace assets
