#!/usr/bin/env bash
# Photographs levels of the campaign as a player sees them in the real program on a virtual X display: the
# dialogs a level opens with, the level at play once they are read, and the journal open over it. A
# developer's script, not a test: the pictures are for a person to look at.
#
# The game is brought to each level as a player would come to it. tutorial_saves plays the campaign on the
# headless host (by the oracle) up to the last moment before the level that leads to the one asked for
# leaves for it, and closes it there, which leaves that level in the resume slot; beside it, lead_in tells how
# many dialogs that level still shows and whether the territory map comes between. The real program, whose
# settings name that save folder, is then played by keys and clicks: Continue, those dialogs each closed with
# the right soft key, the territory map's Play, and the level asked for opens fresh with its own lines.
#
# Usage: xvfb_tutorials.sh <build folder> <folder for the pictures> [<level> ...]
# Without levels it photographs the second and the third tutorial: t2_*.png and t3_*.png at 240x320 and
# v2_*.png and v3_*.png at 480x640, *_prev1 to *_prev3 (the end of the tutorial before: its last line, its
# statistics, its closing words), *_dialog1 and on (the lines the tutorial opens with), *_bubble (the first
# bubble and the text box), *_journal (the journal open over them). Levels 3 to 9 (the Hope River chapter)
# are written as level<N>_240x320_*.png and level<N>_480x640_*.png: *_prev* and *_map (what came before),
# *_dialog* (the opening), *_play (the level at play a few seconds after its lines), *_journal (the journal,
# or the "No tasks" the game says while it is empty); so is Paradise Falls (level 17), reached through
# Lightning Bluff's win. Level 3 is also continued come back from the rock hound's trip, its chapter played by
# its players up to there: level3_*_back_opening, *_play, *_journal. Levels 11 to 16, which Lightning Bluff opens, levels 18 to 21, which
# Paradise Falls opens, and the flooded Paradise Falls and the final showdown (23 and 25) are begun directly and continued at their opening (level 12 also at its fight at the gang's camp,
# level12_*_fight_*, level 23 also with its first barrel filled, level23_*_barrels_*, level 25 also with its
# posse raised and riding out for the north ramp, level25_*_climb_*): *_dialog* (lines that open at once), *_opening (the first
# speaker's bubble, or the level once those lines are read), *_play, *_journal. "10n" continues Lightning
# Bluff saved while its north, won from the boss, is being mended: level10n_*_opening, *_play, *_journal.
# Every other level (0, 10, 22, 24 and 26) is begun directly too and continued at the first line any of its
# tasks shows, or once it has played a while when none does; Copperhead Canyon (24) also once its bridge is
# laid, played fairly up to there: level24_*_bridge_*.
set -euo pipefail
build="$(cd "$1" && pwd)"
shots="$(mkdir -p "$2" && cd "$2" && pwd)"
shift 2
source "$(dirname "$0")/../engine/platform/xvfb_session.sh" xwd convert xdotool

# The window's picture, cropped to the logical screen, and where it lies on the display: $left, $top and
# the whole multiple $scale at which it shows the 240-wide screen.
photograph() {
    xwd -root -silent >"$work/root.xwd"
    read -r width height left top <<<"$(convert "xwd:$work/root.xwd" -trim \
        -format '%w %h %[fx:page.x] %[fx:page.y]' info:)"
    # Without the date chunks the file of an unchanged picture is the same to the byte, however far apart
    # in time two photographs are taken.
    convert "xwd:$work/root.xwd" -crop "${width}x${height}+${left}+${top}" +repage \
        -define png:exclude-chunks=date,time "$1"
    scale=$((width / 240))
}
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n1; }
# The colour at a point of the 240x320 screen, whatever the scale.
at() { pixel "$1" $(($2 * scale)) $(($3 * scale)); }
wait_for() {
    for _ in $(seq 240); do
        "$@" && return 0
        sleep 0.25
    done
    return 1
}
settled() {
    photograph "$work/settle_a.png"
    sleep 0.25
    photograph "$work/settle_b.png"
    cmp -s "$work/settle_a.png" "$work/settle_b.png"
}

# The start menu: the sky behind its gold title (see xvfb_level.sh).
title_shows() {
    photograph "$work/title.png"
    [ "$scale" -ge 1 ] || return 1
    local corner
    corner="$(at "$work/title.png" 2 2)"
    [ $((16#${corner:5:2})) -gt $((16#${corner:1:2})) ] || return 1
    convert "$work/title.png" -crop "$((80 * scale))x$((16 * scale))+$((80 * scale))+$((4 * scale))" \
        -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 && $3 + 0 > 180 && $4 + 0 > 120 && $5 + 0 < 100 { found = 1 } END { exit !found }'
}
# The level's dialogs (the task text, the statistics, the journal) stand on parchment (#EEDEBD in 16 bits)
# across the middle of the view, which the map never shows there; so does the start menu, which the sky
# above its title tells apart. The loading dialog's background (#F6E6AC) fills the corner.
dialog_shows() {
    photograph "$work/now.png"
    [ "$(at "$work/now.png" 20 150)" = "#EEDEBD" ] && [ "$(at "$work/now.png" 20 100)" = "#EEDEBD" ]
}
level_dialog_shows() { dialog_shows && ! title_shows; }
loading() {
    photograph "$work/now.png"
    [ "$(at "$work/now.png" 2 2)" = "#F6E6AC" ]
}
# The middle of the view no longer shows the dialog last photographed: it closed, or another took its place.
dialog_changed() {
    photograph "$work/now.png"
    local region="$((200 * scale))x$((100 * scale))+$((20 * scale))+$((100 * scale))"
    ! cmp -s <(convert "$work/dialog.png" -crop "$region" rgb:-) <(convert "$work/now.png" -crop "$region" rgb:-)
}
# The level plays with nothing over it: neither a dialog nor the loading page, for two seconds on end.
level_free() {
    for _ in $(seq 8); do
        loading && return 1
        dialog_shows && return 1
        sleep 0.25
    done
}

# A press reaches the screen only once it has taken the window, so keys are pressed until what they are for
# has happened.
press_until() {
    local key="$1"
    shift
    for _ in $(seq 40); do
        "$@" && return 0
        echo "press $key" >>"$work/keys.log"
        xdotool key --window "$window" "$key"
        sleep 1
    done
    "$@"
}
# What the window showed when the script gave up goes beside the pictures.
fail() {
    photograph "$shots/failed.png" || true
    echo "$1 (the window then: $shots/failed.png)"
    cat "$work/keys.log" 2>/dev/null || true
    exit 1
}
click() {
    xdotool mousemove $((left + $1 * scale + scale / 2)) $((top + $2 * scale + scale / 2))
    sleep 0.3
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
}
# A click reaches the button only once the pointer's move has: it is clicked again until what it is for
# has happened.
click_until() {
    local x="$1" y="$2"
    shift 2
    for _ in $(seq 5); do
        click "$x" "$y"
        for _ in $(seq 16); do
            "$@" && return 0
            sleep 0.25
        done
    done
    return 1
}

# One level at one screen: $1 the level to reach, $2 the screen, $3 the pictures' prefix.
photograph_level() {
    local level="$1" screen="$2" prefix="$3"
    local saves="$work/saves_$prefix"
    rm -rf "$saves" "$XDG_CONFIG_HOME"
    mkdir -p "$saves" "$XDG_CONFIG_HOME/dustvale"
    "$build/bin/tutorial_saves" "$level" "$saves" "$screen" ${5:-} >"$work/prepare.log" 2>&1 ||
        { cat "$work/prepare.log"; echo "the saved game was not made"; exit 1; }
    rm -f "$saves/dustvale.lock"
    local lead_in map_between direct
    read -r lead_in map_between direct <"$saves/lead_in"
    echo "save_folder = $saves" >"$XDG_CONFIG_HOME/dustvale/settings.ini"

    DUSTVALE_SCREEN="$screen" "$build/bin/dustvale" &
    app=$!
    window="$(timeout 30 xdotool search --sync --name '^Dustvale$' | head -n1)"
    wait_for eval 'title_shows && settled' || fail "the start menu never showed"
    # A level begun directly is continued at its opening: its first speaker's bubble waiting for a tap, or
    # the first line itself on the screen, which is read and closed.
    if [ "${direct:-0}" = 1 ]; then
        press_until Return eval '! title_shows' || fail "the saved level never opened"
        # Lines that open at once (no bubble to tap first) show as dialogs: each is photographed and closed
        # with the soft key.
        local lines=0
        for _ in $(seq 40); do
            if dialog_shows; then
                for _ in $(seq 12); do settled && break; done
                lines=$((lines + 1))
                cp "$work/settle_b.png" "$shots/${prefix}_dialog$lines.png"
                cp "$work/settle_b.png" "$work/dialog.png"
                press_until F2 dialog_changed || fail "a dialog never closed"
            elif level_free; then
                break
            fi
            sleep 0.25
        done
        wait_for level_free || fail "the saved level never played"
        photograph "$shots/${prefix}_opening.png"
        sleep 4
        photograph "$shots/${prefix}_$4.png"
        click_until 199 284 dialog_shows || echo "$prefix: the journal stayed shut (no tasks yet)"
        photograph "$shots/${prefix}_journal.png"
        kill -TERM "$app"
        expect_clean_exit
        echo "$prefix: the level opened at its first bubble"
        return
    fi
    # Continue stands first on the menu once there is a saved game; the saved level opens on its last line,
    # or, with nothing more to show, travels on at once.
    if [ "$lead_in" -gt 0 ]; then
        press_until Return level_dialog_shows || fail "the saved level never showed its line"
    else
        press_until Return eval 'loading || level_dialog_shows' || fail "the saved level never went on"
    fi
    # The saved level shows its dialogs (its last lines, the statistics, the closing words) before it opens
    # the next level, which shows its own lines until play begins.
    local seen=0 fresh=0 mapped=0
    for _ in $(seq 80); do
        if [ "$seen" -ge "$lead_in" ] && [ "$map_between" = 1 ] && [ "$mapped" = 0 ] && ! loading &&
            ! dialog_shows && settled; then
            # The territory map, between a chapter's levels: its Play button has the focus.
            cp "$work/settle_b.png" "$shots/${prefix}_map.png"
            mapped=1
            press_until Return eval 'loading || level_dialog_shows' || fail "the territory map never opened the level"
        elif dialog_shows; then
            # A dialog may keep moving (a header too wide for it scrolls); it is taken as it stands then.
            for _ in $(seq 12); do settled && break; done
            seen=$((seen + 1))
            if [ "$seen" -gt "$lead_in" ]; then
                fresh=$((fresh + 1))
                cp "$work/settle_b.png" "$shots/${prefix}_dialog$fresh.png"
            else
                cp "$work/settle_b.png" "$shots/${prefix}_prev$seen.png"
            fi
            cp "$work/settle_b.png" "$work/dialog.png"
            press_until F2 dialog_changed || fail "a dialog never closed"
        elif [ "$fresh" -gt 0 ] && level_free; then
            break
        fi
        sleep 0.25
    done
    [ "$fresh" -gt 0 ] || fail "the next level showed no line"
    # Play goes on a few seconds before the level is taken as it stands.
    [ "$4" = bubble ] || sleep 4
    photograph "$shots/${prefix}_$4.png"
    # The journal lies under the clipboard at the bottom bar's right end.
    # A journal with nothing in it yet is not opened: the game says "No tasks" over the view instead.
    if ! click_until 199 284 dialog_shows; then
        [ "$4" = play ] || fail "the journal never opened"
        echo "$prefix: the journal stayed shut (no tasks yet)"
    fi
    photograph "$shots/${prefix}_journal.png"
    kill -TERM "$app"
    expect_clean_exit
    echo "$prefix: the level showed $fresh dialogs before play"
}

if [ "$#" -eq 0 ]; then
    photograph_level 1 240x320 t2 bubble
    photograph_level 1 480x640 v2 bubble
    photograph_level 2 240x320 t3 bubble
    photograph_level 2 480x640 v3 bubble
fi
for level in "$@"; do
    for screen in 240x320 480x640; do
        photograph_level "$level" "$screen" "level${level}_$screen" play
        # Train Trouble is photographed in its middle too: the posse at the camp, the train standing by.
        [ "$level" != 12 ] || photograph_level 12 "$screen" "level12_${screen}_fight" play fight
        # Copperhead Canyon too: its bridge laid, the sheriff and the boss at the crossing.
        [ "$level" != 24 ] || photograph_level 24 "$screen" "level24_${screen}_bridge" play bridge
        # Paradise Falls too: the town grown by fair play to its bank.
        [ "$level" != 17 ] || photograph_level 17 "$screen" "level17_${screen}_grown" play grown
        [ "$level" != 3 ] || photograph_level 3 "$screen" "level3_${screen}_back" play back
        # The flood too: the town at work, a barrel on the bank filled.
        [ "$level" != 23 ] || photograph_level 23 "$screen" "level23_${screen}_barrels" play barrels
        # The final showdown too: its posse raised, the guns riding out for the north ramp.
        [ "$level" != 25 ] || photograph_level 25 "$screen" "level25_${screen}_climb" play climb
    done
done
