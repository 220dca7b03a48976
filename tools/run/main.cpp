// lagunella-run: the game on the headless stage, driven by a scenario script (see Runner.h).

#include <cstdio>
#include <string>
#include <vector>

#include "tools/run/Runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    runner::RunOptions options;
    std::string error;
    if (!runner::parseArguments(arguments, options, error)) {
        std::fprintf(
            stderr,
            "lagunella-run: %s\nusage: lagunella-run [--size WxH] [--assets DIR] --script FILE --out DIR\n",
            error.c_str());
        return 1;
    }
    return runner::runScenario(options);
}
