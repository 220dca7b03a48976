// Checks the dumps of a lagunella-run scenario against an expectation file (the checks:
// tests/support/DumpCheck.h). Prints every failed check; exit status 1 if any failed, 2 if the
// expectation file is malformed.
//
//   scenario-check OUT_DIR EXPECT_FILE

#include <cstdio>

#include "tests/support/DumpCheck.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: scenario-check OUT_DIR EXPECT_FILE\n");
        return 2;
    }
    return support::checkScenario(argv[1], argv[2]);
}
