#include "tools/run/Script.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

namespace runner {
namespace {

constexpr float kLongestWait = 86400.0f;  // seconds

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
};

bool readNumber(const std::string& word, float& number) {
    if (word.empty()) return false;
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    if (*end != '\0' || !std::isfinite(value)) return false;
    number = float(value);
    return true;
}

// A whole number that an int holds (touch ids, drag steps); larger ones are refused, not wrapped.
bool readWholeNumber(const std::string& word, int& number) {
    float value = 0.0f;
    if (!readNumber(word, value) || value != std::floor(value)) return false;
    if (double(value) < double(std::numeric_limits<int>::min()) ||
        double(value) > double(std::numeric_limits<int>::max()))
        return false;
    number = int(value);
    return true;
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
    auto numbersFrom = [&](size_t first, size_t count) -> bool {
        for (size_t i = first; i < first + count; ++i) {
            float value = 0.0f;
            if (!readNumber(words[i], value)) return false;
            command.numbers.push_back(value);
        }
        return true;
    };

    switch (command.kind) {
        case Command::Kind::Coords:
            if (arguments != 1 || (words[1] != "design" && words[1] != "screen"))
                return "expected \"coords design\" or \"coords screen\"";
            command.design = words[1] == "design";
            return "";
        case Command::Kind::Tap:
            if (auto error = expect(2, "tap X Y"); !error.empty()) return error;
            return numbersFrom(1, 2) ? "" : "X and Y must be numbers";
        case Command::Kind::Down:
        case Command::Kind::Move:
        case Command::Kind::Up:
        case Command::Kind::Cancel:
            if (auto error = expect(3, (verb + " ID X Y").c_str()); !error.empty()) return error;
            if (!readWholeNumber(words[1], command.id)) return "ID must be a whole number";
            return numbersFrom(2, 2) ? "" : "X and Y must be numbers";
        case Command::Kind::Drag:
            if (auto error = expect(5, "drag X1 Y1 X2 Y2 STEPS"); !error.empty()) return error;
            if (!numbersFrom(1, 4)) return "X1 Y1 X2 Y2 must be numbers";
            if (!readWholeNumber(words[5], command.steps) || command.steps < 1)
                return "STEPS must be a whole number of at least 1";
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
        if (command.kind == Command::Kind::Shot) return true;
    }
    return false;
}

Script parseScript(const std::string& text) {
    Script script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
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
            script.error = "line " + std::to_string(number) + ": " + error + ": " + line;
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

Script loadScript(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Script script;
        script.error = "cannot read the script " + path;
        return script;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parseScript(text.str());
}

}  // namespace runner
