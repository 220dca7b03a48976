// The child that startup_bench spawns for its process figure: boots the game headless with
// graphics, draws the first title frame, waits for the GL to finish it (glFinish), and prints the
// CLOCK_MONOTONIC time of that moment in seconds on stdout, so that the parent, which took the
// same clock just before the spawn, gets process start to first drawn frame with no PNG encode.
//
//     first_title_frame [--context-first]
//
// --context-first makes the GL context before launching (the boot order without the overlap), so
// both orders are measured side by side in one run.

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "tools/run/GameStage.h"

int main(int argc, char** argv) {
    runner::GameStageOptions options;
    options.graphics = true;
    options.contextAfterLaunching = !(argc > 1 && std::strcmp(argv[1], "--context-first") == 0);
    runner::GameStage game(options);
    game.stage().pixel(0.0f, 0.0f);  // draws the frame (and reads one pixel of it)
    glFinish();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%.9f\n", double(now.tv_sec) + double(now.tv_nsec) * 1e-9);
    std::fflush(stdout);
    return 0;
}
