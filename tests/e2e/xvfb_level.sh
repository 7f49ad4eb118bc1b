#!/usr/bin/env bash
# Plays the real program on a virtual X display from the start menu into the first tutorial, as a player
# with the keyboard would (New Trail, then Ride On, then the right soft key for the OK of the level's
# introduction), and photographs the level once it stands on screen: the town by the road, drawn at a whole
# multiple of 240x320, under the lesson's first line.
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
    # Without the date chunks the file of an unchanged picture is the same to the byte, however far apart
    # in time two photographs are taken.
    convert "xwd:$work/root.xwd" -crop "${width}x${height}+${left}+${top}" +repage \
        -define png:exclude-chunks=date,time "$1"
}
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n1; }
press() {
    xdotool key --window "$window" "$1"
    sleep 1.5
}

# The start menu's title lies in the band x 80..160, y 4..20 of the logical screen, in gold, over the sky of
# its background: the loader shows no gold there, and the territory map's title and the level's gold counter
# stand on leather and parchment, which are redder than they are blue.
title_shows() {
    photograph "$work/title.png"
    local s corner
    s=$(($(convert "$work/title.png" -format '%w' info:) / 240))
    [ "$s" -ge 1 ] || return 1
    corner="$(pixel "$work/title.png" $((2 * s)) $((2 * s)))"
    [ $((16#${corner:5:2})) -gt $((16#${corner:1:2})) ] || return 1
    convert "$work/title.png" -crop "$((80 * s))x$((16 * s))+$((80 * s))+$((4 * s))" -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 && $3 + 0 > 180 && $4 + 0 > 120 && $5 + 0 < 100 { found = 1 } END { exit !found }'
}
# The window shows the same picture twice a quarter second apart: the screen's fades are over and its
# buttons take keys.
settled() {
    photograph "$work/settle_a.png"
    sleep 0.25
    photograph "$work/settle_b.png"
    cmp -s "$work/settle_a.png" "$work/settle_b.png"
}
wait_for() {
    for _ in $(seq 240); do
        "$@" && return 0
        sleep 0.25
    done
    return 1
}

# The level is on screen once the camera's grey margin (50, 50, 50: #313031 in 16 bits) shows just above
# the bottom bar; its loading dialog fills the top corner with its background (#F6E6AC in 16 bits).
level_shows() {
    photograph "$work/level.png"
    local s
    s=$(($(convert "$work/level.png" -format '%w' info:) / 240))
    [ "$s" -ge 1 ] && margin_above_bar "$work/level.png" "$s"
}
# The grey margin shows in the last rows of the map view, just above the bottom bar (the HUD's picture
# decides where that begins, at y 245); the camera follows the keypad cursor to the view's centre, which
# can take a few of the margin's rows out of sight.
margin_above_bar() {
    convert "$1" -crop "1x$((17 * $2))+$((120 * $2))+$((228 * $2))" -depth 8 txt:- | grep -q '#313031'
}
level_loading() {
    photograph "$work/level.png"
    [ "$(pixel "$work/level.png" 2 2)" = "#F6E6AC" ] || level_shows
}
# Presses the key until the screen it is meant for has gone: a press that came while the screen was still
# taking over the window (or that the window's focus took) is pressed again, however slow the machine.
press_until() {
    local key="$1"
    shift
    for _ in $(seq 40); do
        "$@" && return 0
        press "$key"
    done
    "$@"
}

# The loader, then the start menu with "New Trail" first; the territory map with "Ride On" under the action
# key; then the level's loading dialog.
wait_for eval 'title_shows && settled' || { echo "the start menu never showed"; exit 1; }
press_until Return eval '! title_shows' || { echo "the territory map never showed"; exit 1; }
wait_for settled || { echo "the territory map never settled"; exit 1; }
press_until Return level_loading || { echo "the level never began to load"; exit 1; }
wait_for level_shows || { echo "the level never showed"; exit 1; }
wait_for settled || { echo "the level never settled"; exit 1; }
# A new game's level opens on its introduction: the parchment of the task text stands over the town. Its
# inside (the band x 20..220, y 40..200) is still while it waits for the player, and changes once the
# right soft key has closed it, whether the town or the lesson's first line comes into view there.
photograph "$work/intro.png"
s=$(($(convert "$work/intro.png" -format '%w' info:) / 240))
[ "$(pixel "$work/intro.png" $((120 * s)) $((150 * s)))" = "#EEDEBD" ] ||
    { echo "no introduction over the level"; exit 1; }
dialog_inside() {
    convert "$1" -crop "$((200 * s))x$((160 * s))+$((20 * s))+$((40 * s))" +repage -depth 8 "rgb:$2"
}
dialog_inside "$work/intro.png" "$work/intro_inside.rgb"
intro_gone() {
    photograph "$work/after.png"
    dialog_inside "$work/after.png" "$work/after_inside.rgb"
    ! cmp -s "$work/intro_inside.rgb" "$work/after_inside.rgb"
}
press_until F2 intro_gone || { echo "the introduction never closed"; exit 1; }
sleep 1
photograph "$shot"
read -r width height <<<"$(convert "$shot" -format '%w %h' info:)"
echo "level window: ${width}x${height}"
scale=$((width / 240))
[ "$scale" -ge 1 ] && [ $((scale * 240)) -eq "$width" ] && [ $((scale * 320)) -eq "$height" ] ||
    { echo "not a whole multiple of 240x320: ${width}x${height}"; exit 1; }
# The start view lies at the bottom of the map: the camera's margin beyond it shows grey (50, 50, 50, which
# is #313031 in 16 bits) just above the bottom bar, and the town's ground above that.
margin_above_bar "$shot" "$scale" || { echo "no margin below the map"; exit 1; }
ground="$(pixel "$shot" $((width / 2)) $((200 * scale)))"
[ "$ground" != "#313031" ] && [ "$ground" != "#000000" ] || { echo "no ground drawn"; exit 1; }
kill -TERM "$app"
expect_clean_exit
echo "the first tutorial showed and the game ended cleanly"
