#pragma once
// The particle definitions of the pack, in the particle designer's XML property-list format, and
// the small textures they name.

#include <string>

namespace assets {

// The plist text of one particle file of the pack ("star_1.plist", "Water_Shwer.plist",
// "Smoke.plist"); empty for another name.
std::string particlePlist(const std::string& name);

}  // namespace assets
