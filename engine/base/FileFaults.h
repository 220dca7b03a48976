#pragma once
// One log line per bad file for the life of the process: a picture, sound or particle file that is
// missing or broken is named once with what is wrong, however often it is asked for and whatever
// caches let go of it in between. Safe to call from worker threads.

#include <string>

namespace engine {

// Logs "<name>: <fault>" (a long name shortened, see logName) the first time `name` is reported;
// later reports of the same name are silent. Returns true when it logged.
bool reportFileFault(const std::string& name, const std::string& fault);

// Forgets every report: a fresh boot of the game on the headless stage starts as a new process.
void forgetFileFaults();

}  // namespace engine
