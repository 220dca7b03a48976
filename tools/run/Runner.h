#pragma once
// lagunella-run's command line and its run: boots the game on the headless stage, carries out a
// script and writes dumps and shots into the output folder.
//
//   lagunella-run [--size WxH] [--assets DIR] --script FILE --out DIR
//
// Exit status: 0 done; 1 the run could not be carried out (bad options, unreadable script,
// unwritable output); 2 a malformed script line (the message names the line).

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace runner {

struct RunOptions {
    engine::Size size{1024.0f, 768.0f};  // the visible size, points
    std::string assets;                  // --assets DIR, empty for none
    std::string script;                  // --script FILE
    std::string out;                     // --out DIR (made if missing)
};

// Parses the arguments after the program name; false with `error` set when they are unusable.
bool parseArguments(const std::vector<std::string>& arguments, RunOptions& options, std::string& error);
// "WxH" with whole positive numbers.
bool parseSize(const std::string& text, engine::Size& size);

// Runs the scenario; messages go to stderr. Returns the exit status above.
int runScenario(const RunOptions& options);

}  // namespace runner
