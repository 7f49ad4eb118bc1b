#!/usr/bin/env bash
# Starts the real program where it cannot run and checks that it says why on standard error and ends with a
# failure status, at once: without a display, while another copy holds the save folder, with a lock file that
# cannot be made and with a save folder it cannot use. An unsupported screen is named on standard error.
# Usage: exit_status.sh <game program>.
set -uo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# Runs the program in a fresh set of user folders without a display; $1 is what standard error must hold.
expect_failure() {
    local wanted="$1" status=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
        XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" "$@" \
        timeout 60 "$program" 9>&- 2>"$work/stderr" >/dev/null || status=$?
    if [ "$status" -eq 124 ]; then
        echo "still running after 60 s (expected: $wanted)"
        failed=1
    elif [ "$status" -eq 0 ]; then
        echo "ended with status 0 (expected a failure: $wanted)"
        failed=1
    elif ! grep -qF -- "$wanted" "$work/stderr"; then
        echo "ended with $status, but standard error lacks \"$wanted\":"
        cat "$work/stderr"
        failed=1
    else
        echo "ended with $status: $wanted"
    fi
}

mkdir -p "$work/home" "$work/config/dustvale" "$work/run"
saves="$work/data/dustvale"
mkdir -p "$saves"

expect_failure "no display was found"
expect_failure 'The screen "800x600" of DUSTVALE_SCREEN is not one of' DUSTVALE_SCREEN=800x600

# The lock guards the save folder, whatever the runtime folder says.
exec 9>"$saves/dustvale.lock"
flock -n 9 || { echo "cannot take the lock for the test"; exit 1; }
expect_failure "Dustvale is already running." XDG_RUNTIME_DIR="$work/other run"
exec 9>&-

rm -f "$saves/dustvale.lock"
mkdir "$saves/dustvale.lock"
expect_failure "Cannot create the lock file $saves/dustvale.lock"
rmdir "$saves/dustvale.lock"

printf 'save_folder = %s\n' "$work/back\\slash" >"$work/config/dustvale/settings.ini"
expect_failure "its name holds a backslash"
[ ! -e "$work/back\\slash" ] || { echo "the refused save folder was made"; failed=1; }

exit "$failed"
