#pragma once
// lagunella-run's command line and its run: boots the game on the headless stage, carries out a
// script and writes dumps and shots into the output folder.
//
//   lagunella-run [--size WxH] [--assets DIR] --script FILE --out DIR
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
    std::string script;  // --script FILE
    std::string out;     // --out DIR (made if missing)
};

// Parses the arguments after the program name; false with `error` set when they are unusable.
bool parseArguments(const std::vector<std::string>& arguments, RunOptions& options, std::string& error);

// Runs the scenario; messages go to stderr. Returns the exit status above.
int runScenario(const RunOptions& options);
// The whole program: arguments after the program name to exit status.
int runCommandLine(const std::vector<std::string>& arguments);

}  // namespace runner
