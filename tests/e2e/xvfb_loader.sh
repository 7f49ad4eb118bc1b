#!/usr/bin/env bash
# Starts the game on a virtual X display and photographs the loader while it loads: the window shows the
# logical screen at a whole multiple with the loader's picture, and the program ends cleanly when told to.
# Usage: xvfb_loader.sh <game program> <screenshot.png>. Exits 77 (skipped) without Xvfb or ImageMagick.
set -euo pipefail
program="$1"
shot="$2"
source "$(dirname "$0")/../engine/platform/xvfb_session.sh" xwd convert xdotool

"$program" &
app=$!
# Start-up runs freely until the window is there (slow under the sanitizers on a busy machine).
timeout 30 xdotool search --sync --name '^Dustvale$' >/dev/null

# The loader is done in well under a second, so the program is held still while each picture is taken.
geometry=""
for _ in $(seq 400); do
    sleep 0.005
    kill -STOP "$app" 2>/dev/null || break
    xwd -root -silent >"$work/root.xwd"
    geometry="$(convert "xwd:$work/root.xwd" -trim -format '%w %h %[fx:page.x] %[fx:page.y]' info: 2>/dev/null)"
    [ "${geometry%% *}" -ge 240 ] && break
    kill -CONT "$app"
done
[ -n "$geometry" ] && [ "${geometry%% *}" -ge 240 ] || { echo "the loader never showed"; exit 1; }
# A few more slices of running, so that the picture shows the bar on its way.
for _ in $(seq 40); do
    kill -CONT "$app"
    sleep 0.002
    kill -STOP "$app" 2>/dev/null || break
done
xwd -root -silent >"$work/root.xwd"
read -r width height left top <<<"$geometry"
convert "xwd:$work/root.xwd" -crop "${width}x${height}+${left}+${top}" +repage "$shot"
kill -CONT "$app"
echo "loader window: ${width}x${height} at $left,$top"
scale=$((width / 240))
[ "$scale" -ge 1 ] && [ $((scale * 240)) -eq "$width" ] && [ $((scale * 320)) -eq "$height" ] ||
    { echo "not a whole multiple of 240x320: ${width}x${height}"; exit 1; }

# The loader's picture fills the screen: its corners show sky above and ground below, never black.
pixel() { convert "$shot" -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n1; }
for spot in "2 2" "$((width - 3)) 2" "2 $((height - 3))" "$((width - 3)) $((height - 3))"; do
    read -r x y <<<"$spot"
    [ "$(pixel "$x" "$y")" != "#000000" ] || { echo "black at $x,$y: not the loader's picture"; exit 1; }
done

# After the loader the start menu waits for the player; a TERM, which SDL turns into a quit as it does a
# closed window, ends the game cleanly.
sleep 0.5
kill -TERM "$app"
expect_clean_exit
echo "the loader showed at scale $scale and the game ended cleanly"
