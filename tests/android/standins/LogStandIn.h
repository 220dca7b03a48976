#pragma once
// The OS's system log (liblog) stood in for: every line the library writes through android/log.h
// is kept with its tag, in order, and echoed to stderr when LAGUNELLA_ECHO_LOG is set.

#include <string>
#include <vector>

namespace standin {

struct SystemLogLine {
    int priority = 0;
    std::string tag;
    std::string text;
};

const std::vector<SystemLogLine>& systemLog();

}  // namespace standin
