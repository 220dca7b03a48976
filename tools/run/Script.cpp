#include "tools/run/Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace runner {
namespace {

constexpr float kLongestWait = 86400.0f;  // seconds
// 100,000 moves is half an hour of frames at 60 a second; more only means to hang the run.
constexpr int kMostDragSteps = 100000;
// Touch ids of the script: far more fingers than a screen takes, few enough to read at a glance.
constexpr int kHighestTouchId = 1023;
// The longest script: 16 MiB is some 500,000 commands; a larger file (or /dev/zero) is a mistake.
constexpr std::uintmax_t kLargestScript = 16u << 20;
// A malformed line is quoted in the message up to this many characters.
constexpr std::size_t kQuotedLine = 120;

struct Shape {
    const char* word;
    Command::Kind kind;
};

constexpr Shape kShapes[] = {
    {"coords", Command::Kind::Coords},
    {"tap", Command::Kind::Tap},
    {"down", Command::Kind::Down},
    {"move", Command::Kind::Move},
    {"up", Command::Kind::Up},
    {"cancel", Command::Kind::Cancel},
    {"drag", Command::Kind::Drag},
    {"wait", Command::Kind::Wait},
    {"background", Command::Kind::Background},
    {"foreground", Command::Kind::Foreground},
    {"dump", Command::Kind::Dump},
    {"shot", Command::Kind::Shot},
    {"picture", Command::Kind::Picture},
};

// The whole word as a float: decimals and exponents, no overflow to infinity, no NaN.
bool readNumber(const std::string& word, float& number) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
    float value = 0.0f;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value)) return false;
    number = value;
    return true;
}

// A whole number from `lowest` to `highest`, written without decimals or exponent.
bool readWholeNumber(const std::string& word, int lowest, int highest, int& number) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (first != last && *first == '+') ++first;
    int value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || value < lowest || value > highest) return false;
    number = value;
    return true;
}

// The line as quoted in a message: long lines cut, with their length.
std::string shownText(const std::string& line) {
    std::string text = line.size() <= kQuotedLine ? line : line.substr(0, kQuotedLine) + "...";
    for (char& c : text) {
        if (c == '\0') c = ' ';
    }
    if (line.size() > kQuotedLine) text += " (" + std::to_string(line.size()) + " characters)";
    return text;
}

// A name that stays inside the output folder.
bool isPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

std::string parseLine(const std::vector<std::string>& words, Command& command) {
    const std::string& verb = words[0];
    const Shape* shape = nullptr;
    for (const Shape& candidate : kShapes) {
        if (verb == candidate.word) shape = &candidate;
    }
    if (!shape) return "unknown command \"" + verb + "\"";
    command.kind = shape->kind;
    size_t arguments = words.size() - 1;
    auto expect = [&](size_t count, const char* usage) -> std::string {
        return arguments == count ? "" : std::string("expected \"") + usage + "\"";
    };
    std::string notANumber;  // the first word numbersFrom could not read
    auto numbersFrom = [&](size_t first, size_t count) -> bool {
        for (size_t i = first; i < first + count; ++i) {
            float value = 0.0f;
            if (!readNumber(words[i], value)) {
                notANumber = shownText(words[i]);
                return false;
            }
            command.numbers.push_back(value);
        }
        return true;
    };
    const std::string idRange = "ID must be a whole number from 0 to " + std::to_string(kHighestTouchId);

    switch (command.kind) {
        case Command::Kind::Coords:
            if (arguments != 1 || (words[1] != "design" && words[1] != "screen"))
                return "expected \"coords design\" or \"coords screen\"";
            command.design = words[1] == "design";
            return "";
        case Command::Kind::Tap:
            if (auto error = expect(2, "tap X Y"); !error.empty()) return error;
            return numbersFrom(1, 2) ? "" : "X and Y must be numbers, not " + notANumber;
        case Command::Kind::Down:
        case Command::Kind::Move:
        case Command::Kind::Up:
        case Command::Kind::Cancel:
            if (auto error = expect(3, (verb + " ID X Y").c_str()); !error.empty()) return error;
            if (!readWholeNumber(words[1], 0, kHighestTouchId, command.id))
                return idRange + ", not " + shownText(words[1]);
            return numbersFrom(2, 2) ? "" : "X and Y must be numbers, not " + notANumber;
        case Command::Kind::Drag:
            if (auto error = expect(5, "drag X1 Y1 X2 Y2 STEPS"); !error.empty()) return error;
            if (!numbersFrom(1, 4)) return "X1 Y1 X2 Y2 must be numbers, not " + notANumber;
            if (!readWholeNumber(words[5], 1, kMostDragSteps, command.steps))
                return "STEPS must be a whole number of at least 1 and at most " +
                       std::to_string(kMostDragSteps) + ", not " + shownText(words[5]);
            return "";
        case Command::Kind::Wait:
            if (auto error = expect(1, "wait SECONDS"); !error.empty()) return error;
            // (A day at most: beyond that a script only means to hang, and frames would not count.)
            if (!numbersFrom(1, 1) || !(command.numbers[0] >= 0.0f && command.numbers[0] <= kLongestWait))
                return "SECONDS must be a number from 0 to 86400";
            return "";
        case Command::Kind::Background:
        case Command::Kind::Foreground:
            return expect(0, verb.c_str());
        case Command::Kind::Dump:
        case Command::Kind::Shot:
        case Command::Kind::Picture:
            if (auto error = expect(1, (verb + " NAME").c_str()); !error.empty()) return error;
            if (!isPlainName(words[1])) return "NAME must be a plain file name";
            command.name = words[1];
            return "";
    }
    return "unknown command";
}

}  // namespace

bool Script::hasShot() const {
    for (const Command& command : commands) {
        if (command.kind == Command::Kind::Shot || command.kind == Command::Kind::Picture) return true;
    }
    return false;
}

Script parseScript(const std::string& text) {
    Script script;
    // A byte order mark, as some editors write it, is not part of the first command.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    std::istringstream lines(text.compare(0, kBom.size(), kBom) == 0 ? text.substr(kBom.size()) : text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.find('\0') != std::string::npos) {
            script.commands.clear();
            script.refused = true;
            script.error = "line " + std::to_string(number) + ": a NUL byte in the line: " + shownText(line);
            return script;
        }
        std::string content = line.substr(0, line.find('#'));
        std::istringstream wordStream(content);
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;) words.push_back(word);
        if (words.empty()) continue;
        Command command;
        command.line = number;
        std::string error = parseLine(words, command);
        if (!error.empty()) {
            script.commands.clear();
            script.refused = true;
            script.error = "line " + std::to_string(number) + ": " + error + ": " + shownText(line);
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

Script loadScript(const std::string& path) {
    Script script;
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        script.error = "the script " + path + " is not a regular file";
        script.refused = true;
        return script;
    }
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kLargestScript) {
        script.error = "the script " + path + " is larger than " + std::to_string(kLargestScript) + " bytes";
        script.refused = true;
        return script;
    }
    std::ifstream file(path, std::ios::binary);
    if (error || !file) {
        script.error = "cannot read the script " + path;
        return script;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parseScript(text.str());
}

}  // namespace runner
