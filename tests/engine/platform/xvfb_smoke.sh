#!/usr/bin/env bash
# Starts the desktop host with the test application on a virtual X display, photographs the root window
# and checks that it shows the application's frame at a whole multiple, nearest-neighbour.
# Usage: xvfb_smoke.sh <smoke program> <screenshot.png>. Exits 77 (skipped) without Xvfb or ImageMagick.
set -euo pipefail
program="$1"
shot="$2"
source "$(dirname "$0")/xvfb_session.sh" import convert

"$program" &
app=$!

pixel() { convert "$shot" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n1; }

# However long a loaded machine takes to show the window, the test's own time limit is the only one.
geometry=""
until [ -n "$geometry" ] && [ "$(pixel 0 0)" = "#000000" ] && [ "${geometry%% *}" -ge 240 ]; do
    sleep 0.1
    import -window root "$shot" 2>/dev/null || continue
    geometry="$(convert "$shot" -trim -format '%w %h %[fx:page.x] %[fx:page.y]' info: 2>/dev/null)"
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

# SDL turns a terminate signal into the same quit event as closing the window.
kill -TERM "$app"
expect_clean_exit
echo "scaled by $scale and quit cleanly"
