#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {
// A line longer than this is cut, with its full length said: a log line is read by a person, and
// a hostile file name (megabytes long) must not become a megabyte of log.
constexpr std::size_t kLongestLine = 4096;
constexpr std::size_t kLongestName = 120;

LogSink& sink() {
    static LogSink current;
    return current;
}
}  // namespace

void log(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string line;
    if (length < 0) {
        line = format;
    } else if (size_t(length) < sizeof small) {
        line.assign(small, size_t(length));
    } else {
        std::vector<char> big(size_t(length) + 1);
        std::vsnprintf(big.data(), big.size(), format, again);
        line.assign(big.data(), size_t(length));
    }
    va_end(again);
    if (line.size() > kLongestLine) {
        std::size_t whole = line.size();
        line.resize(kLongestLine);
        line += "... (" + std::to_string(whole) + " characters)";
    }
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

std::string logName(const std::string& name) {
    if (name.size() <= kLongestName) return name;
    return name.substr(0, kLongestName) + "... (" + std::to_string(name.size()) + " characters)";
}

void setLogSink(LogSink newSink) {
    sink() = std::move(newSink);
}

}  // namespace engine
