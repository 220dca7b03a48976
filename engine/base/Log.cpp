#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {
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
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void setLogSink(LogSink newSink) {
    sink() = std::move(newSink);
}

}  // namespace engine
