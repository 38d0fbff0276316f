#!/bin/sh
# Installs what is missing, builds the program and starts it on the bundled
# sample dictionary.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ ! -x build/bin/zentolisennl ]; then
    echo "Built. The window comes with the application."
    exit 0
fi
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
    echo "No display found: starting the program on a virtual X display (Xvfb)."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/zentolisennl "$@"
fi
exec build/bin/zentolisennl "$@"
