#!/bin/sh
# Installs what is missing, builds the program and starts it on the bundled
# sample dictionary. Without a display it starts the program on a virtual
# X display, saves a screenshot of the main window once it is shown, says
# where the screenshot is and how to stop the program, and runs until
# stopped.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The program and its data files only, not the tests.
cmake --build build -j "$(nproc)" --target zentolisennl
program="$PWD/build/bin/zentolisennl"
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
    exec "$program" "$@"
fi

# From here on every way out goes through stop.
set +e
shot="$PWD/build/zentolis-screenshot.png"
work=$(mktemp -d "${TMPDIR:-/tmp}/zentolis-run.XXXXXX") || exit 1
xvfb_pid=""
program_pid=""
stop() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
fail() {
    echo "$1" >&2
    stop
    exit 1
}
trap 'echo; echo "Stopping."; stop; exit 0' INT TERM HUP

. ./scripts/xvfb.sh
start_xvfb "$work" || fail "The virtual display did not start: $(cat "$work/xvfb.log")"

"$program" "$@" &
program_pid=$!

# The main window is shown when a viewable window's title is the edition
# name and what follows it ("Zentolisennl Dictionary English-words").
shown() {
    for id in $(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Zentolisennl .*/\1/p'); do
        if xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then
            echo "$id"
            return
        fi
    done
}
window=""
tries=0
while [ -z "$window" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ] || ! kill -0 "$program_pid" 2>/dev/null; then
        fail "The main window did not come up."
    fi
    sleep 0.1
    window=$(shown)
done
sleep 1 # let it paint
import -window "$window" "$shot" 2>"$work/import.log" || fail "No screenshot: $(cat "$work/import.log")"

echo "Zentolis runs on the virtual display $DISPLAY, which no screen shows."
echo "Screenshot of its main window: $shot"
echo "Stop it with Ctrl+C, or with: kill $$"
wait "$program_pid"
program_pid=""
stop
