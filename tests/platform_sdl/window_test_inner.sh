#!/usr/bin/env bash
# Runs inside xvfb-run (see window_test.sh).
set -uo pipefail
demo="$1"
work="$2"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# "r,g,b" of one pixel of a PNG, window coordinates (origin at the top left).
pixel() {
    convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:
}

# Screenshots of the window until one pixel shows `want` (frames take a moment on a loaded machine);
# the last shot stays in the file for the checks that follow.
shoot_until() {
    local shot="$1" x="$2" y="$3" want="$4"
    for _ in $(seq 40); do
        import -window "$window" "$shot"
        [[ "$(pixel "$shot" "$x" "$y")" == "$want" ]] && return 0
        sleep 0.25
    done
    return 0
}

expect_pixel() {
    local shot="$1" x="$2" y="$3" want="$4" got
    got=$(pixel "$shot" "$x" "$y")
    [[ "$got" == "$want" ]] || fail "$(basename "$shot") pixel ($x, $y) is $got, expected $want"
}

"$demo" 2>"$work/demo.log" &
pid=$!
window=$(timeout 20 xdotool search --sync --name "^Lagunella window test$" | head -n 1) || true
if [[ -z "$window" ]]; then
    echo "FAIL: no window appeared"
    kill "$pid" 2>/dev/null
    cat "$work/demo.log"
    exit 1
fi
shoot_until "$work/scene.png" 100 100 "255,0,0"
size=$(identify -format "%wx%h" "$work/scene.png")
[[ "$size" == "1024x768" ]] || fail "window is $size, expected 1024x768"
expect_pixel "$work/scene.png" 100 100 "255,0,0"
expect_pixel "$work/scene.png" 900 100 "0,255,0"
expect_pixel "$work/scene.png" 100 700 "0,0,255"
expect_pixel "$work/scene.png" 900 700 "255,255,0"

# A click at window point (100, 100) is touch 0 at (100, 768 - 100) and paints white there.
xdotool mousemove --window "$window" 100 100 click 1
shoot_until "$work/touched.png" 100 100 "255,255,255"
expect_pixel "$work/touched.png" 100 100 "255,255,255"
expect_pixel "$work/touched.png" 100 200 "255,0,0"

# Resized, the frame (the game's visible size) stretches over the window, and clicks are scaled back
# into the frame's points.
timeout 10 xdotool windowsize --sync "$window" 512 384 || fail "the window could not be resized"
shoot_until "$work/resized.png" 400 300 "255,255,0"
size=$(identify -format "%wx%h" "$work/resized.png")
[[ "$size" == "512x384" ]] || fail "resized window is $size, expected 512x384"
expect_pixel "$work/resized.png" 200 20 "255,0,0"
expect_pixel "$work/resized.png" 400 20 "0,255,0"
expect_pixel "$work/resized.png" 20 300 "0,0,255"
expect_pixel "$work/resized.png" 400 300 "255,255,0"
expect_pixel "$work/resized.png" 50 50 "255,255,255"
xdotool mousemove --window "$window" 256 96 click 1
for _ in $(seq 40); do
    grep -q "^touch ended 0" <(grep -A1 "touch began 0 at (512, 576)" "$work/demo.log") && break
    sleep 0.25
done

kill -TERM "$pid"
wait "$pid"
status=$?
[[ $status -eq 0 ]] || fail "demo exited with $status"

log="$work/demo.log"
grep -qx "view 1024x768 framebuffer 1024x768" "$log" || fail "no view line"
grep -qx "touch began 0 at (100, 668)" "$log" || fail "the click did not arrive as touch 0 at (100, 668)"
grep -qx "touch ended 0" "$log" || fail "the click did not end"
grep -qx "touch began 0 at (512, 576)" "$log" || fail "the click into the resized window was not scaled"
[[ $(grep -c "^touch began" "$log") -eq 2 ]] || fail "two clicks did not make exactly two touches"
grep -qx "exit 0" "$log" || fail "no clean exit"
grep -qx "live engine objects 0" "$log" || fail "engine objects outlived the run"
grep -q "sdl audio" "$log" && fail "the dummy audio driver did not open"

# Where no audio device opens, the desktop runs on silently: one log line, frames as usual.
SDL_AUDIODRIVER=lagunella_no_such_driver "$demo" --frames 20 2>"$work/silent.log"
status=$?
[[ $status -eq 0 ]] || fail "without audio the demo exited with $status"
[[ $(grep -c "^sdl audio: no audio" "$work/silent.log") -eq 1 ]] || fail "no single line about the missing audio"
grep -qx "exit 0" "$work/silent.log" || fail "without audio: no clean exit"

if [[ $failures -gt 0 ]]; then
    echo "--- demo log"
    cat "$log"
    echo "--- silent run log"
    cat "$work/silent.log" 2>/dev/null
    exit 1
fi
echo "window test passed"
