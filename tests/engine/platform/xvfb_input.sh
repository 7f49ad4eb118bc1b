#!/usr/bin/env bash
# Types keys and drags the mouse on the desktop host's window on a virtual X display, and checks what
# reaches the test application: the handheld's key codes, the characters, the stylus in logical pixels
# (moves only while the button is held), the volume keys, and one press for a key held while the system
# repeats it. Alt+Enter, the full-screen toggle, must reach nothing; whether the window follows is up to a
# window manager, which the virtual display lacks.
# Usage: xvfb_input.sh <smoke program>. Exits 77 (skipped) without Xvfb or xdotool.
set -euo pipefail
program="$1"
source "$(dirname "$0")/xvfb_session.sh" xdotool

"$program" >"$work/log" &
app=$!
window="$(timeout 20 xdotool search --sync --name '^Platform Smoke$' | head -n1)"
xdotool windowfocus --sync "$window"
xdotool key Left Return space F1 F2 BackSpace Escape 3 a shift+3 shift+8 plus minus
# Held keys: the display repeats them, the game hears one press and one release.
xdotool keydown Left sleep 1.2 keyup Left keydown a sleep 1.2 keyup a
# The window shows the screen three times over: window pixel (30, 60) is logical (10, 20).
xdotool mousemove --window "$window" 15 15 mousemove --window "$window" 30 60 mousedown 1 \
    mousemove --window "$window" 60 90 mouseup 1 mousemove --window "$window" 90 120
xdotool key alt+Return
# A last key marks the end: events arrive in order, so once its release is in the log, anything Alt+Enter
# sent would be there too. SDL turns a terminate signal into the same quit event as closing the window.
xdotool key x
until grep -q '^char 120$' "$work/log" && [ "$(tail -n1 "$work/log")" = "code 88" ]; do sleep 0.1; done
kill -TERM "$app"
expect_clean_exit

got="$(tr '\n' ' ' <"$work/log")"
expected="code 37 code 37 code 13 code 13 code 13 char 32 code 13 code 112 code 112 code 113 code 113 \
code 8 char 8 code 8 code 27 char 8 code 27 code 51 code 51 code 65 char 97 code 65 code 120 code 120 \
code 119 code 119 volume 55 volume 50 code 37 code 37 code 65 char 97 code 65 pointer 10 20 1 pointer 20 30 3 pointer 20 30 2 \
code 88 char 120 code 88 "
if [ "$got" != "$expected" ]; then
    echo "reached the application: $got"
    echo "expected:                $expected"
    exit 1
fi
echo "every key, character and stylus event arrived as the handheld's"
