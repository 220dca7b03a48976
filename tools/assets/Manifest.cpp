/*
 * Turns manifest text into a list of asset names with their screens, stopping at the first bad
 * line with an error that gives the source and line number. Reading from a file only fetches the
 * bytes and hands them to the text parser, so both ways in obey the same rules.
 */
#include "Manifest.h"

#include <fstream>
#include <set>
#include <sstream>

namespace assets {

bool parseManifest(const std::string& text, const std::string& source, std::vector<ManifestEntry>& entries,
                   std::string& error) {
    static const std::set<std::string> screens = {"HelloWorld",   "Level_Screen", "Map_View",
                                                  "DressUp_View", "MakeUp_View",  "SPA_View",
                                                  "Photo_View",   "Share",        "Web"};
    // Emptied up front, so old entries are not mixed in. After a failure the list holds the
    // entries read before the bad line.
    entries.clear();
    std::set<std::string> seen;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        // Files are read in binary, so a CRLF ending leaves its carriage return here; kept, it
        // would become part of the last screen name and make that unknown.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::string where = source + ":" + std::to_string(number) + ": ";
        size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) {
            error = where + "expected \"<file name><TAB><screens>\"";
            return false;
        }
        ManifestEntry entry;
        entry.name = line.substr(0, tab);
        if (entry.name.find('%') != std::string::npos) {
            error = where + "\"" + entry.name + "\" is a pattern; write out every number";
            return false;
        }
        if (!seen.insert(entry.name).second) {
            error = where + "\"" + entry.name + "\" is listed twice";
            return false;
        }
        std::istringstream list(line.substr(tab + 1));
        std::string screen;
        while (std::getline(list, screen, ',')) {
            if (!screens.count(screen)) {
                error = where + "unknown screen \"" + screen + "\"";
                return false;
            }
            entry.screens.push_back(screen);
        }
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) {
        error = source + ": no assets listed";
        return false;
    }
    return true;
}

// If the file cannot be opened, the entries are left as they were.
bool readManifest(const std::string& path, std::vector<ManifestEntry>& entries, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot read the manifest";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return parseManifest(text.str(), path, entries, error);
}

}  // namespace assets
