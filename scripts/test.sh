#!/bin/sh
# Installs what is missing, builds, and runs every test twice: once in a
# normal build, once with AddressSanitizer and UndefinedBehaviorSanitizer;
# then runs each fuzz target for ten seconds.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
JOBS=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTO_BUILD_BENCH=ON >/dev/null
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS" --timeout 300

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENTO_SANITIZE=ON >/dev/null
cmake --build build-san -j "$JOBS"
ctest --test-dir build-san --output-on-failure -j "$JOBS" --timeout 600

# Every fuzz target for a bounded time, so that each run fuzzes a little more.
./scripts/fuzz.sh 10
echo "All tests passed."
