// lagunella-run: the game on the headless stage, driven by a scenario script (see Runner.h).

#include <string>
#include <vector>

#include "tools/run/Runner.h"

int main(int argc, char** argv) {
    return runner::runCommandLine(std::vector<std::string>(argv + 1, argv + argc));
}
