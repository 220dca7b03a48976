/*
 * Loads the tab-separated manifest, at a path fixed when compiling, into a sorted map, skipping
 * blank lines, "#" lines and lines without a tab.
 */
#include "tests/game/PackManifest.h"

#include <fstream>
#include <sstream>

namespace gametest {

std::map<std::string, std::set<std::string>> readManifest() {
    std::map<std::string, std::set<std::string>> manifest;
    std::ifstream file(LAGUNELLA_MANIFEST);
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        std::istringstream screens(line.substr(tab + 1));
        // A name with nothing after its tab gets no entry, and repeated names merge their screens.
        for (std::string screen; std::getline(screens, screen, ',');)
            manifest[line.substr(0, tab)].insert(screen);
    }
    return manifest;
}

}  // namespace gametest
