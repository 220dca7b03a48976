/*
 * Stands in for liblog's write call by appending each line to one process-wide list, which tests
 * read back through a const reference and which nothing here clears.
 */
#include "LogStandIn.h"

#include <android/log.h>

#include <cstdio>
#include <cstdlib>

namespace standin {

namespace {
std::vector<SystemLogLine>& lines() {
    static std::vector<SystemLogLine> all;
    return all;
}
}  // namespace

const std::vector<SystemLogLine>& systemLog() {
    return lines();
}

}  // namespace standin

extern "C" int __android_log_write(int priority, const char* tag, const char* text) {
    // A null tag or text is kept as an empty string, since building a std::string from null is
    // undefined.
    standin::lines().push_back({priority, tag ? tag : "", text ? text : ""});
    if (std::getenv("LAGUNELLA_ECHO_LOG")) std::fprintf(stderr, "%s: %s\n", tag ? tag : "", text ? text : "");
    return 1;
}
