#!/bin/sh
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer, with
# AddressSanitizer and UndefinedBehaviorSanitizer) in build-fuzz/ and runs
# each for the given number of seconds (default 10), one after the other.
#
#   ./scripts/fuzz.sh [seconds per target] [target ...]
#
# Each target starts from what it found before (build-fuzz/corpus/<target>,
# kept between runs) and from seeds made of the sample data (data/) and the
# test fixtures (tests/data/). A finding stops the run with an error; the
# input that caused it is kept as build-fuzz/findings/<target>/crash-* (or
# leak-, timeout-, oom-) and can be replayed with
#   build-fuzz/bin/<target> build-fuzz/findings/<target>/crash-...
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
EACH=${1:-10}
[ $# -gt 0 ] && shift
# Every target tests/fuzz builds: one per fuzz_*.cpp there.
ALL_TARGETS=$(for source in tests/fuzz/fuzz_*.cpp; do basename "$source" .cpp; done)
TARGETS=${*:-$ALL_TARGETS}
BUILD=build-fuzz

cmake -S . -B $BUILD -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DZENTO_FUZZ=ON -DZENTO_BUILD_TESTS=OFF -DZENTO_BUILD_BENCH=OFF >/dev/null
# shellcheck disable=SC2086
cmake --build $BUILD -j "$(nproc)" --target $TARGETS

# Seeds: whole files with a first byte naming their language (0 = language
# 1), record lines each with the same byte, wildcard patterns made of
# headwords.
SEEDS=$BUILD/seeds
rm -rf $SEEDS
for target in $ALL_TARGETS; do
    mkdir -p $SEEDS/$target
done

# lang_byte N: the byte for language N (1..8), with 8 added when $2 is set.
lang_byte() {
    printf "\\$(printf '%03o' $(( $1 - 1 + ${2:-0} )))"
}

n=0
for file in data/Zentorax.D0? tests/data/app/Zentorax.D0? tests/data/sortmerge/Zentorax.D0? tests/data/load/*.txt; do
    lang=1
    case $file in *Zentorax.D0?) lang=${file#*Zentorax.D0} ;; esac
    n=$((n + 1))
    { lang_byte "$lang"; cat "$file"; } > $SEEDS/fuzz_datafile/$n-translation
    { lang_byte "$lang" 8; cat "$file"; } > $SEEDS/fuzz_datafile/$n-list
    # Every record line on its own; a lone LF is cut like a CR here, which
    # only makes more seeds.
    k=0
    tr '\r' '\n' < "$file" | while IFS= read -r line; do
        case $line in ''|'#'*) continue ;; esac
        k=$((k + 1))
        { lang_byte "$lang"; printf '%s' "$line"; } > $SEEDS/fuzz_recordline/$n-$k
        if [ $((k % 25)) -eq 1 ]; then
            word=${line%%[\`^#]*}
            printf '%s*\n%s' "$(printf '%s' "$word" | cut -c1-2)" "$word" > $SEEDS/fuzz_wildmatch/$n-$k
            printf '[^%s]?*\n%s' "$(printf '%s' "$word" | cut -c1)" "$word" > $SEEDS/fuzz_wildmatch/$n-$k-set
        fi
    done
done
printf 'H*U*S\nHAUS' > $SEEDS/fuzz_wildmatch/star
printf '[G-I]AUS\nHAUS' > $SEEDS/fuzz_wildmatch/range
printf '[^]AUS\nHAUS' > $SEEDS/fuzz_wildmatch/empty-negated

n=0
for file in data/Zentorax.C0? tests/data/app/Zentorax.C0? tests/data/ctl/*/Zentorax.C0?; do
    n=$((n + 1))
    { lang_byte "${file#*Zentorax.C0}"; cat "$file"; } > $SEEDS/fuzz_controlfile/$n
done
cp tests/data/ini/*.INI $SEEDS/fuzz_inifile/
# Replies a server gives: the offer, a refusal, an error page.
printf '\000OK: 1.1 available' > $SEEDS/fuzz_updatereply/offer
printf '\005NO: 1.0 is current\r\n' > $SEEDS/fuzz_updatereply/current
printf '\000<html><body>404 Not Found</body></html>' > $SEEDS/fuzz_updatereply/page
printf '\005OK:\300\351' > $SEEDS/fuzz_updatereply/bytes

# Each input's files go to a memory file system where there is one: the
# data-file target forces every rewrite to disk. A target removes its
# scratch folder only when it exits normally, so they all go in one folder
# of this run, emptied after each target and removed on the way out,
# whatever ends the run.
scratch_root=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_root=/dev/shm
RUNDIR=$(mktemp -d "$scratch_root/zentofuzz.XXXXXX")
trap 'rm -rf "$RUNDIR"' EXIT
trap 'exit 130' INT TERM
export TMPDIR="$RUNDIR"

status=0
for target in $TARGETS; do
    case $target in
        fuzz_wildmatch) maxlen=1024 ;;  # a pattern and its text
        fuzz_recordline|fuzz_inifile|fuzz_updatereply) maxlen=8192 ;;
        *) maxlen=65536 ;;              # whole files as large as the sample's
    esac
    mkdir -p $BUILD/corpus/$target $BUILD/findings/$target
    echo "== $target: $EACH s"
    if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        $BUILD/bin/$target -max_total_time="$EACH" -timeout=20 -rss_limit_mb=2048 -max_len=$maxlen \
            -print_final_stats=1 -artifact_prefix=$BUILD/findings/$target/ \
            $BUILD/corpus/$target $SEEDS/$target > $BUILD/$target.log 2>&1; then
        tail -n 60 $BUILD/$target.log
        echo "$target: FINDING, kept in $BUILD/findings/$target/"
        status=1
    else
        grep -E "stat::number_of_executed_units|stat::peak_rss_mb" $BUILD/$target.log | tr '\n' ' '
        echo
    fi
    find "$RUNDIR" -mindepth 1 -delete
done
[ $status -eq 0 ] && echo "Fuzzing found nothing."
exit $status
