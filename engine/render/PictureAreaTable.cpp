/*
 * Reads the text table of picture areas into a map by name, and writes single lines in the same
 * form. Parsing goes line by line: a line is split into fields, its numbers are checked against
 * each other, and only a complete entry enters the map. The first bad line empties the map again.
 * The writer and the line parser share one field order and one set of flags, so a change to either
 * needs the other.
 */
#include "engine/render/PictureAreaTable.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

namespace {

// Lower case digits only, two a channel: "ff8000ff" gives 255, 128, 0, 255. A bad digit may leave
// the first channels already written, so the result counts only on true.
bool parseColour(const std::string& text, std::uint8_t (&colour)[4]) {
    if (text.size() != 8) return false;
    for (int i = 0; i < 4; ++i) {
        unsigned value = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = text[std::size_t(i * 2 + k)];
            unsigned digit = 0;
            if (ch >= '0' && ch <= '9') {
                digit = unsigned(ch - '0');
            } else if (ch >= 'a' && ch <= 'f') {
                digit = unsigned(ch - 'a' + 10);
            } else {
                return false;
            }
            value = value * 16 + digit;
        }
        colour[i] = std::uint8_t(value);
    }
    return true;
}

// The line's fields, split at spaces.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t end = line.find(' ', at);
        if (end == std::string::npos) end = line.size();
        // Spaces in a row or at either end make no empty fields, so they don't shift the ones
        // after them.
        if (end > at) fields.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return fields;
}

// A whole decimal number of at most nine digits (no sign, nothing after it).
bool parseNumber(const std::string& text, long long& value) {
    // Nine digits stay below a thousand million, so neither the value nor a sum of two can
    // overflow.
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        value = value * 10 + (ch - '0');
    }
    return true;
}

// One line into `name` and `entry`; false with a reason in `fault`.
bool parseLine(const std::string& line, std::string& name, PictureAreaEntry& entry, std::string& fault) {
    std::vector<std::string> fields = fieldsOf(line);
    long long numbers[7] = {};
    // One name, seven numbers, flags and colour make ten; the count is settled before any field is
    // indexed.
    bool numeric = fields.size() == 10;
    for (int i = 0; numeric && i < 7; ++i) numeric = parseNumber(fields[std::size_t(i) + 1], numbers[i]);
    if (!numeric) {
        fault = "expected a name, 7 numbers, flags and a colour";
        return false;
    }
    name = fields[0];
    const std::string& flags = fields[8];
    const std::string& colour = fields[9];
    // The names follow the order of the fields in the line.
    auto [width, height, bytes, x, y, wide, high] = numbers;
    constexpr long long kMaxSide = 1 << 14;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || bytes <= 0) {
        fault = "bad picture size";
        return false;
    }
    // Numbers carry no sign, so only the far edge needs a test: in a picture 64 wide, x 60 with
    // width 5 reaches 65 and fails. A shown width or height of 0 passes.
    if (x + wide > width || y + high > height) {
        fault = "shown area outside the picture";
        return false;
    }
    if (flags != "-" && flags != "o" && flags != "s" && flags != "os") {
        fault = "bad flags '" + flags + "'";
        return false;
    }
    entry = PictureAreaEntry();
    entry.width = int(width);
    entry.height = int(height);
    entry.fileBytes = std::size_t(bytes);
    entry.area.x = int(x);
    entry.area.y = int(y);
    entry.area.width = int(wide);
    entry.area.height = int(high);
    entry.area.opaque = flags.find('o') != std::string::npos;
    entry.area.solid = flags.find('s') != std::string::npos;
    if (!parseColour(colour, entry.area.colour)) {
        fault = "bad colour '" + colour + "'";
        return false;
    }
    return true;
}

}  // namespace

bool PictureAreaTable::parse(const std::string& text, std::string& fault) {
    entries_.clear();
    std::size_t at = 0;
    int number = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        // Blank lines count too, so the number in a fault is the line's place in the text.
        if (++number == 1) {
            if (line == kHeader) continue;
            fault = "line 1: not a picture areas table";
            return false;
        }
        if (line.empty()) continue;
        std::string name, reason;
        PictureAreaEntry entry;
        if (!parseLine(line, name, entry, reason)) {
            // Drops the entries of the good lines before this one as well.
            entries_.clear();
            fault = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        // When a name comes twice, the later line wins.
        entries_[name] = entry;
    }
    if (number == 0) {
        fault = "empty";
        return false;
    }
    return true;
}

// The pointer leads into the map, so it must not be kept across another parse, which clears the
// entries.
const PictureAreaEntry* PictureAreaTable::find(const std::string& name) const {
    auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : &found->second;
}

std::vector<std::string> PictureAreaTable::names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) names.push_back(name);
    // The map has no order of its own; sorting makes the result the same on each run.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives no header line; the caller must put kHeader first for parse to accept the text. A space in
// `name` would make eleven fields, which parseLine refuses.
std::string PictureAreaTable::formatLine(const std::string& name, const PictureAreaEntry& entry) {
    const VisibleArea& a = entry.area;
    std::string flags = a.opaque && a.solid ? "os" : a.opaque ? "o" : a.solid ? "s" : "-";
    // Eight digits and the closing null. The padding matters: 5 becomes "05", as parseColour takes
    // exactly eight characters.
    char colour[9];
    std::snprintf(colour, sizeof colour, "%02x%02x%02x%02x", a.colour[0], a.colour[1], a.colour[2],
                  a.colour[3]);
    return name + " " + std::to_string(entry.width) + " " + std::to_string(entry.height) + " " +
           std::to_string(entry.fileBytes) + " " + std::to_string(a.x) + " " + std::to_string(a.y) + " " +
           std::to_string(a.width) + " " + std::to_string(a.height) + " " + flags + " " + colour + "\n";
}

}  // namespace engine
