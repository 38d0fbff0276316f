#!/bin/sh
# Start-up benchmark: the time from starting the program to its main window
# mapped and painted, with a generated pair of 16000-record languages as the
# list and the translation language (once written in order, once shuffled),
# against a bare Qt window with a table view, on a private X server with a
# window manager. The kinds take turns run by run; each figure is the median.
#
#   bench/startup.sh [RUNS]      (7 runs by default, after one warm-up run)
#
# Builds what it needs in build-bench/ (Release). Needs no network once
# scripts/setup.sh has installed the packages.
set -e
cd "$(dirname "$0")/.."
RUNS=${1:-7}
LIST_LANG=3  # German
TRANS_LANG=4 # French

./scripts/setup.sh bench
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTO_BUILD_BENCH=ON \
    -DZENTO_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target zentolisennl barewindow startwatch langgen >/dev/null
BIN=$PWD/build-bench/bin

WORK=$(mktemp -d /tmp/zentostart.XXXXXX)
xvfb_pid=""
WMPID=""
cleanup() {
    [ -n "$WMPID" ] && kill "$WMPID" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    # Their files go only once they have let go of them.
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
# A signal ends the script (dash goes on after a trap that does not exit);
# the way out cleans up.
trap cleanup EXIT
trap 'exit 130' INT TERM

# One program folder per order: the program, the control files, the pair
# and an INI file choosing it. The program's name makes it an edition, which
# never rewrites its data files, so the shuffled pair stays shuffled.
for order in ordered shuffled; do
    dir=$WORK/$order
    mkdir -p "$dir"
    cp "$BIN/zentolisennl" "$dir/"
    cp data/Zentorax.C0? "$dir/"
    flag=""
    [ "$order" = shuffled ] && flag=--shuffled
    "$BIN/langgen" "$dir" "$dir" $LIST_LANG $TRANS_LANG $flag
    printf '[Zentoquennl]\r\nLang=1\r\nLangA=%s\r\nLangB=%s\r\n' $LIST_LANG $TRANS_LANG >"$dir/Zentoquennl.INI"
done

# A private X server and a window manager.
. ./scripts/xvfb.sh
start_xvfb "$WORK" || { echo "the virtual display did not start: $(cat "$WORK/xvfb.log")" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
WMPID=$!
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    sleep 0.1
    i=$((i + 1))
    [ $i -lt 100 ] || { echo "the window manager did not start" >&2; exit 1; }
done

run() { # kind, round
    case $1 in
    bare) out=$("$BIN/startwatch" "Bare window" "$BIN/barewindow") ;;
    *) out=$(cd "$WORK/$1" && "$BIN/startwatch" "Zentolisennl " "$WORK/$1/zentolisennl") ;;
    esac
    [ "$2" -gt 0 ] && echo "$out" | awk '{ print $2 }' >>"$WORK/$1.ms"
    echo "  $1 run $2: mapped and painted after $(echo "$out" | awk '{ print $2 }') ms"
}

echo "Start-up, ${RUNS} runs each (run 0 warms up), display $DISPLAY:"
r=0
while [ $r -le "$RUNS" ]; do
    for kind in bare ordered shuffled; do run $kind $r; done
    r=$((r + 1))
done

median() { sort -n "$WORK/$1.ms" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
bare=$(median bare)
ordered=$(median ordered)
shuffled=$(median shuffled)
echo
echo "Median time from start to the main window mapped and painted (ms):"
printf '  bare window          %8.1f\n' "$bare"
printf '  program, in order    %8.1f   (%.2f x the bare window)\n' "$ordered" "$(echo "$ordered $bare" | awk '{ print $1 / $2 }')"
printf '  program, shuffled    %8.1f   (%.2f x the bare window)\n' "$shuffled" "$(echo "$shuffled $bare" | awk '{ print $1 / $2 }')"
