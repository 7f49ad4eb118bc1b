#!/usr/bin/env bash
# Plays the real program on a virtual X display from the start menu into the first tutorial, as a player
# with the keyboard would (New Trail, then Ride On), and photographs the level once it stands on screen:
# the town by the road, drawn at a whole multiple of 240x320.
# Usage: xvfb_level.sh <game program> <screenshot.png>. Exits 77 (skipped) without Xvfb or ImageMagick.
set -euo pipefail
program="$1"
shot="$2"
source "$(dirname "$0")/../engine/platform/xvfb_session.sh" xwd convert xdotool

"$program" &
app=$!
window="$(timeout 30 xdotool search --sync --name '^Dustvale$' | head -n1)"

# The window's picture, cropped to the logical screen.
photograph() {
    xwd -root -silent >"$work/root.xwd"
    read -r width height left top <<<"$(convert "xwd:$work/root.xwd" -trim \
        -format '%w %h %[fx:page.x] %[fx:page.y]' info:)"
    convert "xwd:$work/root.xwd" -crop "${width}x${height}+${left}+${top}" +repage "$1"
}
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n1; }
press() {
    xdotool key --window "$window" "$1"
    sleep 1.5
}

# The loader, then the start menu with "New Trail" first; the territory map with "Ride On" under the action
# key; then the level's loading dialog.
sleep 3
press Return
press Return
# The level has loaded when the loading background (#F6E6AC in 16 bits) no longer fills the top corner.
loaded=""
for _ in $(seq 60); do
    photograph "$shot"
    corner="$(pixel "$shot" 2 2)"
    [ "$corner" != "#F6E6AC" ] && [ "$corner" != "#000000" ] && loaded=yes && break
    sleep 0.5
done
[ -n "$loaded" ] || { echo "the level never showed"; exit 1; }
sleep 1
photograph "$shot"
read -r width height <<<"$(convert "$shot" -format '%w %h' info:)"
echo "level window: ${width}x${height}"
scale=$((width / 240))
[ "$scale" -ge 1 ] && [ $((scale * 240)) -eq "$width" ] && [ $((scale * 320)) -eq "$height" ] ||
    { echo "not a whole multiple of 240x320: ${width}x${height}"; exit 1; }
# The start view lies at the bottom of the map: the camera's margin beyond it shows grey (50, 50, 50, which
# is #313031 in 16 bits) just above the bottom bar, and the town's ground above that.
[ "$(pixel "$shot" $((width / 2)) $((238 * scale)))" = "#313031" ] || { echo "no margin below the map"; exit 1; }
ground="$(pixel "$shot" $((width / 2)) $((200 * scale)))"
[ "$ground" != "#313031" ] && [ "$ground" != "#000000" ] || { echo "no ground drawn"; exit 1; }
kill -TERM "$app"
expect_clean_exit
echo "the first tutorial showed and the game ended cleanly"
