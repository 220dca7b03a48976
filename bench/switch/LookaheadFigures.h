#pragma once
// bench_switch --lookahead[=MODE]: what the picture look-ahead asks the loader for, screen by screen.

#include <string>

// Plays the tour at 1024 x 768, loaded ahead with the fade held, three times side by side: every
// picture queued at once (no sorting), hidden and parked pictures loaded only when shown, and
// loaded in the background once the fade is over (the default). Prints, per switch, the bytes
// uploaded during the fade, and per screen the decoded bytes of the pictures drawn in its first
// frame and after a second, the shared ones (held by more than one screen of the tour), the
// texture bytes resident for the screen and their ratio; and for the taps that show a hidden or
// parked layer, the longest frame and the pictures decoded on the main thread.
// `only`: one of the three ("off", "shown", "background"), or empty for all; false if unknown.
bool printLookaheadFigures(bool paced, const std::string& only);
