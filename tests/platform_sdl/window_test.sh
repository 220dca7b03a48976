#!/usr/bin/env bash
# The desktop window under Xvfb: the demo opens its window, a screenshot of the X server shows its
# scene, a click there arrives as touch 0 (y flipped to the bottom left origin), a resize stretches
# the frame and scales clicks, SIGTERM ends it cleanly, and without an audio device it runs on
# silently. Exit 77 (skipped) only when xvfb-run is missing.
#   window_test.sh DEMO_PROGRAM WORK_DIR
set -euo pipefail
demo="$1"
work="$2"

if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is missing: skipped"
    exit 77
fi
mkdir -p "$work"
rm -f "$work"/*.png "$work"/demo.log
# Under Xvfb, SDL's GLX path refuses swap intervals; EGL works (see PLATFORM-NOTES).
export SDL_VIDEO_X11_FORCE_EGL=1 SDL_AUDIODRIVER=dummy
# In sanitizer builds: the GL driver and D-Bus, which SDL loads and unloads, leave allocations that
# the leak checker cannot attribute; the demo checks its own engine objects instead.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# xvfb-run -a picks the first display number whose lock file is missing, so two runs started at
# once (this test, the desktop game's, another build's) can pick the same one: one at a time.
exec flock /tmp/lagunella-xvfb.lock \
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "$(dirname "$0")/window_test_inner.sh" "$demo" "$work"
