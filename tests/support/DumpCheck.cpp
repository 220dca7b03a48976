/*
 * Reads dumps and pictures written by a run and judges them against an expectation file.
 * checkScenario takes the file line by line, loads each dump when a line first names it, finds the
 * value through resolve and compares it with sameValue. A check that fails is printed and counted
 * and the next line follows, while a malformed line ends the run at once with 2.
 */
#include "tests/support/DumpCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

using nlohmann::json;

namespace support {

namespace {

// Parsing is asked not to throw: bad text gives a discarded value, which is reported as false.
bool parseJson(const std::string& text, json& value) {
    value = json::parse(text, nullptr, false);
    return !value.is_discarded();
}

// Drops the blanks between the last word read and the text but keeps those inside and at the end,
// so a trailing space in an expectation line is part of the text to find.
std::string restOfLine(std::istringstream& words) {
    std::string rest;
    std::getline(words, rest);
    size_t first = rest.find_first_not_of(" \t");
    return first == std::string::npos ? "" : rest.substr(first);
}

}  // namespace

const json* findNode(const json& node, const std::string& name) {
    if (node.is_object() && node.value("name", "") == name) return &node;
    if (node.is_object() && node.contains("children")) {
        for (const json& child : node["children"]) {
            if (const json* found = findNode(child, name)) return found;
        }
    }
    return nullptr;
}

// "@soundButton/picture" is split into the name "soundButton" and the pointer "/picture", which
// then starts at that node. "@soundButton" alone leaves an empty pointer, which names the whole
// node. The result points into `dump` and lives only as long as it does.
const json* resolve(const json& dump, const std::string& pointer, std::string& why) {
    const json* start = &dump;
    std::string rest = pointer;
    if (!pointer.empty() && pointer[0] == '@') {
        size_t slash = pointer.find('/');
        std::string name = pointer.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
        start = findNode(dump["scene"], name);
        if (!start) {
            why = "no node named " + name;
            return nullptr;
        }
        rest = slash == std::string::npos ? "" : pointer.substr(slash);
    }
    json::json_pointer at(rest);
    // Asked first, because reading a const value at a missing key is not allowed.
    if (!start->contains(at)) {
        why = "nothing at " + pointer;
        return nullptr;
    }
    return &(*start)[at];
}

bool sameValue(const json& a, const json& b) {
    // Numbers come before the type check, so that an integer 1 in the expectation equals 1.0 in
    // the dump.
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        // The allowance grows with the larger number but never falls below 0.000001. At 1000 it is
        // 0.001, so 1000.0005 passes; near 0 it is a plain millionth, where a purely relative one
        // would shrink to nothing.
        return std::fabs(x - y) <= 1e-6 * std::fmax(1.0, std::fmax(std::fabs(x), std::fabs(y)));
    }
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (!sameValue(a[i], b[i])) return false;
        }
        return true;
    }
    if (a.is_object()) {
        // The sizes are already known to be equal, so finding each key of `a` in `b` is enough;
        // `b` can have no extra ones.
        for (const auto& [key, value] : a.items()) {
            if (!b.contains(key) || !sameValue(value, b[key])) return false;
        }
        return true;
    }
    return a == b;
}

// The first 24 bytes hold all that is needed: the signature in 0 to 7, "IHDR" in 12 to 15, the
// width in 16 to 19 and the height in 20 to 23. A shorter file gives false, and on false the width
// and height are left untouched.
bool pngSize(const std::string& path, unsigned& width, unsigned& height) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, header) || std::string(header + 12, header + 16) != "IHDR")
        return false;
    // The highest byte comes first: 0, 0, 4, 0 is 4 * 256 = 1024.
    auto bigEndian = [&](int at) {
        return unsigned(header[at]) << 24 | unsigned(header[at + 1]) << 16 | unsigned(header[at + 2]) << 8 |
               unsigned(header[at + 3]);
    };
    width = bigEndian(16);
    height = bigEndian(20);
    return true;
}

int checkScenario(const std::string& out, const std::string& expectFile) {
    std::ifstream expectations(expectFile);
    if (!expectations) {
        std::fprintf(stderr, "scenario-check: cannot read %s\n", expectFile.c_str());
        return 2;
    }
    const char* source = expectFile.c_str();
    // Dumps already parsed, by name, so many lines can check one dump without reading it again. A
    // dump that cannot be read is not kept, and each line that names it fails.
    std::map<std::string, json> dumps;
    int failures = 0, checks = 0, number = 0;
    for (std::string line; std::getline(expectations, line);) {
        ++number;
        std::istringstream words(line);
        std::string dumpName, what;
        // Blank lines and comments are skipped after `number` has gone up, so messages give the
        // true line of the file.
        if (!(words >> dumpName) || dumpName[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            std::fprintf(stderr, "%s:%d: %s\n    %s\n", source, number, why.c_str(), line.c_str());
            ++failures;
        };
        if (dumpName == "png") {
            std::string shot;
            unsigned width = 0, height = 0, foundWidth = 0, foundHeight = 0;
            if (!(words >> shot >> width >> height)) {
                std::fprintf(stderr, "%s:%d: malformed png check: %s\n", source, number, line.c_str());
                return 2;
            }
            ++checks;
            std::string path = out + "/" + shot + ".png";
            if (!pngSize(path, foundWidth, foundHeight)) {
                fail("no PNG picture " + path);
            } else if (foundWidth != width || foundHeight != height) {
                fail("the picture is " + std::to_string(foundWidth) + " x " + std::to_string(foundHeight));
            }
            continue;
        }
        if (!dumps.count(dumpName)) {
            std::ifstream file(out + "/" + dumpName + ".json");
            json dump = file ? json::parse(file, nullptr, false) : json();
            if (dump.is_discarded() || dump.is_null()) {
                fail("no readable dump " + out + "/" + dumpName + ".json");
                continue;
            }
            dumps[dumpName] = dump;
        }
        const json& dump = dumps[dumpName];
        if (!(words >> what)) {
            std::fprintf(stderr, "%s:%d: malformed check: %s\n", source, number, line.c_str());
            return 2;
        }
        ++checks;
        std::string why;
        if (what == "log-has" || what == "log-lacks") {
            std::string text = restOfLine(words);
            bool found = false;
            for (const json& logged : dump["log"])
                found = found || logged.get<std::string>().find(text) != std::string::npos;
            if (what == "log-has" && !found) fail("no log line contains \"" + text + "\"");
            if (what == "log-lacks" && found) fail("a log line contains \"" + text + "\"");
        } else if (what == "bytes") {
            std::string file, pointer;
            if (!(words >> file >> pointer)) {
                std::fprintf(stderr, "%s:%d: malformed bytes check: %s\n", source, number, line.c_str());
                return 2;
            }
            const json* expected = resolve(dump, pointer, why);
            std::error_code error;
            // With `error` passed in, a missing file does not throw; `size` means nothing then, so
            // `error` is looked at before the sizes are compared.
            auto size = std::filesystem::file_size(out + "/" + file, error);
            if (!expected) {
                fail(why);
            } else if (error) {
                fail("no file " + out + "/" + file);
            } else if (!sameValue(json(size), *expected)) {
                fail(file + " has " + std::to_string(size) + " bytes, the dump says " + expected->dump());
            }
        } else if (what == "count") {
            std::string pointer, field, valueText;
            int expected = 0;
            json value;
            // The value is read as one word, so its JSON may hold no spaces.
            if (!(words >> pointer >> field >> valueText >> expected) || !parseJson(valueText, value)) {
                std::fprintf(stderr, "%s:%d: malformed count: %s\n", source, number, line.c_str());
                return 2;
            }
            const json* array = resolve(dump, pointer, why);
            if (!array) {
                fail(why);
                continue;
            }
            int counted = 0;
            // An element without the field is compared as null, so counting null also counts the
            // elements that lack it. Elements that are not objects add nothing.
            for (const json& element : *array)
                counted += element.is_object() && sameValue(element.value(field, json()), value);
            if (counted != expected)
                fail("counted " + std::to_string(counted) + ", expected " + std::to_string(expected));
        } else {
            // Any other second word is itself the pointer, and the rest of the line is the JSON
            // expected there, spaces included.
            json expected;
            std::string text = restOfLine(words);
            if (!parseJson(text, expected)) {
                std::fprintf(stderr, "%s:%d: expected value is not JSON: %s\n", source, number, line.c_str());
                return 2;
            }
            const json* actual = resolve(dump, what, why);
            if (!actual) {
                fail(why);
            } else if (!sameValue(*actual, expected)) {
                fail("found " + actual->dump() + ", expected " + expected.dump());
            }
        }
    }
    // A file of comments alone is an error, so an emptied expectation file cannot pass.
    if (checks == 0) {
        std::fprintf(stderr, "%s: no checks\n", source);
        return 2;
    }
    std::printf("%d of %d checks passed\n", checks - failures, checks);
    return failures == 0 ? 0 : 1;
}

}  // namespace support
