#!/usr/bin/env bash
# Starts the desktop host with the test application on a virtual X display, photographs the root window
# and checks that it shows the application's frame at a whole multiple, nearest-neighbour.
# Usage: xvfb_smoke.sh <smoke program> <screenshot.png>. Exits 77 (skipped) without Xvfb or ImageMagick.
set -euo pipefail
program="$1"
shot="$2"
for tool in Xvfb import convert; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done

work="$(mktemp -d)"
xvfb=""
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
mkdir -p "$work/run" && chmod 700 "$work/run"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
export DUSTVALE_SCREEN=240x320 SDL_AUDIODRIVER=dummy
# The X and D-Bus libraries that SDL loads and unloads keep blocks that a sanitizer build would call the
# program's leaks; the headless suites check the program's own memory.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

# About six seconds of frames: long enough to be photographed, short enough to see it quit by itself.
"$program" 200 &
app=$!

pixel() { convert "$shot" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n1; }

geometry=""
for _ in $(seq 50); do
    sleep 0.1
    import -window root "$shot" 2>/dev/null || continue
    geometry="$(convert "$shot" -trim -format '%w %h %[fx:page.x] %[fx:page.y]' info: 2>/dev/null)"
    [ "$(pixel 0 0)" = "#000000" ] && [ "${geometry%% *}" -ge 240 ] && break
done
read -r width height left top <<<"$geometry"
echo "window content: ${width}x${height} at $left,$top"
scale=$((width / 240))
[ "$scale" -ge 2 ] && [ $((scale * 240)) -eq "$width" ] && [ $((scale * 320)) -eq "$height" ] ||
    { echo "not a whole multiple of 240x320: ${width}x${height}"; exit 1; }

# Channels may differ by a little: the display widens RGB565 to 8 bits a channel in its own way.
close() {
    local a=$1 b=$2 i d
    for i in 1 3 5; do
        d=$(( 16#${a:i:2} - 16#${b:i:2} ))
        [ "${d#-}" -le 4 ] || return 1
    done
}
expect() {
    local got
    got="$(pixel $((left + $1)) $((top + $2)))"
    close "$got" "$3" || { echo "screen pixel $(( left + $1 )),$(( top + $2 )): $got, expected $3"; exit 1; }
}
half=$((scale / 2))
expect $((60 * scale)) $((80 * scale)) "#FF0000"
expect $((180 * scale)) $((80 * scale)) "#00FF00"
expect $((60 * scale)) $((240 * scale)) "#0000FF"
expect $((180 * scale)) $((240 * scale)) "#FFFFFF"
# The yellow logical pixel (10, 10) covers exactly one scale x scale block.
expect $((10 * scale)) $((10 * scale)) "#FFFF00"
expect $((11 * scale - 1)) $((11 * scale - 1)) "#FFFF00"
expect $((10 * scale - 1)) $((10 * scale + half)) "#FF0000"
expect $((11 * scale)) $((10 * scale + half)) "#FF0000"
expect $((10 * scale + half)) $((11 * scale)) "#FF0000"

status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || { echo "the program ended with $status"; exit 1; }
echo "scaled by $scale and quit cleanly"
