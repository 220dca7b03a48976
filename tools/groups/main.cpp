// lagunella-groups DIR: the files of DIR (names starting with '.' left out) sorted into the game's
// asset groups, as one line of JSON:
//   {"groups":[{"name":"title","files":["Button.mp3",...]},...],"ungrouped":["poster.png",...]}
// Groups come in the order a first visit fetches them, each file in name order. Exit status 2 and
// a message for a DIR that is not a folder.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "src/shell/AssetGroups.h"

namespace {

// File names are the game's own (letters, digits, spaces, '_', '.'), but quote what JSON needs.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string list(const std::vector<std::string>& names) {
    std::string out = "[";
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? "," : "") + quoted(names[i]);
    return out + "]";
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (argc != 2 || !fs::is_directory(argv[1], error)) {
        std::fprintf(stderr, "usage: lagunella-groups DIR (a folder of asset files)\n");
        return 2;
    }
    std::map<std::string, std::vector<std::string>> byGroup;
    std::vector<std::string> ungrouped;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(argv[1], error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !name.empty() && name[0] != '.') names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (const char* group = shell::assetGroupOf(name)) {
            byGroup[group].push_back(name);
        } else {
            ungrouped.push_back(name);
        }
    }
    std::string out = "{\"groups\":[";
    bool first = true;
    for (const shell::AssetGroup& group : shell::assetGroups()) {
        out += std::string(first ? "" : ",") + "{\"name\":" + quoted(group.name) +
               ",\"files\":" + list(byGroup[group.name]) + "}";
        first = false;
    }
    out += "],\"ungrouped\":" + list(ungrouped) + "}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
