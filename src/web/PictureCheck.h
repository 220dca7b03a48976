#pragma once
// For the browser test (test hook only): every picture of the pack loaded as the game loads it,
// then each one's texture read back and compared with the engine's own decode of its file.
//   "pictures:load"     asks the cache for every picture in the picture areas table that is
//                       among the assets and holds them (the loader decodes and uploads them over
//                       the next frames)
//   "pictures:compare"  reads each held picture's texture back and compares it, texel for texel,
//                       with stb's decode of the same file cropped to the part the texture holds,
//                       and its shown area with the one found from those pixels; logs
//                       "pictures compared: N, differing: D" and one line per differing picture;
//                       lets the pictures go. True if none differs.

#include <string>

// Handles one of the requests above; false for any other name.
bool handlePictureCheck(const std::string& request);
