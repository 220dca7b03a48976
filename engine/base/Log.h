#pragma once
// The debug log, printf-style. Where lines go is the platform's business: stderr on the desktop,
// the browser console on the web, a capture buffer on the headless stage.

#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where log lines go; one sink at a time. The default writes to stderr. A line has no newline.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);             // an empty sink restores the default

}  // namespace engine
