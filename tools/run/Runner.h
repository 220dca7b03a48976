#pragma once
// lagunella-run's command line and its run: boots the game on the headless stage, carries out a
// script and writes dumps and shots into the output folder.
//
//   lagunella-run [--size WxH] [--scale N] [--assets DIR] --script FILE --out DIR
//
// --scale draws N device pixels a point (shots are N times the visible size; points, dumps and
// script coordinates stay as they are), as a high-density screen does; 1 unless given.
//
// Exit status: 0 done; 1 the run could not be carried out (unreadable script, unwritable output,
// no GL); 2 refused: bad options or values (a size too large, --assets not a folder), a script that
// is not a regular file or too large, a malformed script line (the message names what it refuses).

#include <string>
#include <vector>

#include "src/shell/LaunchOptions.h"

namespace runner {

// --size and --assets as the desktop game reads them, and the run's own two.
struct RunOptions : shell::LaunchOptions {
    static constexpr float kMaxScale = 4.0f;  // more pixels a point than any phone has
    std::string script;                       // --script FILE
    std::string out;                          // --out DIR (made if missing)
    float scale = 1.0f;  // --scale N: device pixels per point, above 0, at most kMaxScale
};

// Parses the arguments after the program name; false with `error` set when they are unusable.
bool parseArguments(const std::vector<std::string>& arguments, RunOptions& options, std::string& error);

// Runs the scenario; messages go to stderr. Returns the exit status above.
int runScenario(const RunOptions& options);
// The whole program: arguments after the program name to exit status.
int runCommandLine(const std::vector<std::string>& arguments);

}  // namespace runner
