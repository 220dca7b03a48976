#pragma once
// bench_switch --lookahead[=MODE]: what the picture look-ahead asks the loader for, screen by screen.

#include <string>

// Plays the tour at 1024 x 768, loaded ahead with the fade held, side by side: every
// picture queued at once (no sorting), hidden and parked pictures loaded only when shown, and
// loaded in the background once the fade is over (the default). Prints, per switch, the bytes
// uploaded during the fade, and per screen the decoded bytes of the pictures drawn in its first
// frame and after a second, the shared ones (held by more than one screen of the tour), the
// texture bytes resident for the screen and their ratio; and for the taps that show a hidden or
// parked layer, the longest frame and the pictures decoded on the main thread.
// The taps that show a picture the screen did not draw (a pick) are measured with the pick's look
// shown at once ("picks", its pictures decoded at draw) and waiting for its pictures (the others):
// the taps' longest frames, their main-thread loading and the frames a look waited, summed up.
// `only`: one of "off", "shown", "background", or "picks" (picks at once, then "background"), or
// empty for all; false if unknown.
bool printLookaheadFigures(bool paced, const std::string& only);
