#!/usr/bin/env bash
# The desktop game in a real X window (Xvfb): the window is titled "My Game" at the --size asked
# for, and a mouse click on the play button opens the character selection (its creation logs the
# visible size a second time). Run through xvfb-run by ctest; GAME is the lagunella program.
set -uo pipefail
game="$1"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
export SDL_VIDEO_X11_FORCE_EGL=1 SDL_AUDIODRIVER=dummy

"$game" --size 800x600 >"$log" 2>&1 &
pid=$!
window=""
for _ in $(seq 100); do
  window="$(xdotool search --name '^My Game$' 2>/dev/null | head -1)"
  [[ -n "$window" ]] && break
  sleep 0.1
done
fail() { echo "window test: $*"; cat "$log"; kill "$pid" 2>/dev/null; exit 1; }
[[ -n "$window" ]] || fail "no window titled \"My Game\""
geometry="$(xdotool getwindowgeometry "$window" | grep Geometry | awk '{print $2}')"
[[ "$geometry" == "800x600" ]] || fail "window is $geometry, not 800x600"

# The play button's design point (765, 219) at 800 x 600, in window pixels from the top left. A
# click that arrives before the window takes input is lost, so it is repeated until the character
# selection is made; a repeated click lands on nothing of the selection.
for _ in $(seq 20); do
  xdotool mousemove --window "$window" 598 429 click 1
  sleep 0.5
  [[ "$(grep -c '^WIDTH==800.000000$' "$log")" -ge 2 ]] && break
done
[[ "$(grep -c '^WIDTH==800.000000$' "$log")" -ge 2 ]] || fail "the click on play did not open the character selection"
grep -q '^bridge: showBanner(1)$' "$log" || fail "the logging bridge did not print the banner call"

kill -TERM "$pid"
wait "$pid"
status=$?
[[ $status -eq 0 ]] || fail "the game exited with $status on SIGTERM"
echo "window test: passed"
