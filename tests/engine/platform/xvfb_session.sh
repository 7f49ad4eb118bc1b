# Sourced by the virtual-display smoke tests: checks the tools, starts Xvfb on a free display with a
# black root window, and gives the program a private set of user folders. Exits 77 (skipped) when a
# tool is missing. The caller sets $app to the program's process id; both end with the script.
for tool in Xvfb "$@"; do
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

# Waits for the program started as $app to end by itself and fails unless it ended with 0.
expect_clean_exit() {
    local status=0
    wait "$app" || status=$?
    app=""
    [ "$status" -eq 0 ] || { echo "the program ended with $status"; exit 1; }
}
