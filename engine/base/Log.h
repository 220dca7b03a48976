#pragma once
// The debug log, printf-style. Where lines go is the platform's business: stderr on the desktop,
// the browser console on the web, a capture buffer on the headless stage.

#include <functional>
#include <string>

namespace engine {

// One line; a line longer than 4096 characters is cut and ends "... (N characters)".
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A name (a file's, a texture's) as a log line shows it: up to 120 characters, a longer one cut
// and followed by its length, "name... (5242880 characters)".
std::string logName(const std::string& name);

// Where log lines go; one sink at a time. The default writes to stderr. A line has no newline.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);  // an empty sink restores the default

}  // namespace engine
