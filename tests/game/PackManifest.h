#pragma once
// The art pack's manifest (tools/assets/manifest.txt), as the tests of asset names and groups read
// it: each file name with the screens that draw it.

#include <map>
#include <set>
#include <string>

namespace gametest {

// File name -> screens, from lines "<file name><TAB><screens, comma separated>"; empty if the
// manifest cannot be read.
std::map<std::string, std::set<std::string>> readManifest();

}  // namespace gametest
