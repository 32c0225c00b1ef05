#!/usr/bin/env bash
# Runs every benchmark program of a build once, quick (TAVROLIN_BENCH_QUICK=1: the same code over
# smaller collections, each benchmark timed once, the others for a very short least time), one
# after the other, each in fresh temporary folders of its own (program folder, settings, data,
# cache, temporary files), under the sanitizers' settings of the set-up. It shows that each program
# still runs to its end and that the checks of its two sides hold; it compares no times, as a quick
# run's times mean nothing. Prints one line per program (name, seconds, ok or failed) and the output
# of those that failed; fails when any ends with a non-zero status, a signal or after the time
# limit.
#
# Usage: tools/run_benchmarks.sh <build folder> [program...]
# The programs named run alone. TAVROLIN_BENCH_TIMEOUT sets the limit per program in seconds
# (default 600). The programs the build lists as desktop benchmarks (the start-up benchmark, which
# also starts the program itself as a user does) run on a desktop of their own
# (tools/run_under_window_manager.sh) where Xvfb and openbox are installed, and their figures are
# shown whatever their times.
set -uo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 <build folder> [program...]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
shift
wanted=" $* "
limit=${TAVROLIN_BENCH_TIMEOUT:-600}
list="$build/bench/benchmarks.txt"
if [ ! -f "$list" ]; then
    echo "$list is missing: configure the build with -DTAVROLIN_BUILD_BENCH=ON and build it" >&2
    exit 2
fi
desktop_list="$build/bench/desktop_benchmarks.txt"
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/setup.sh"
tavrolin_sanitizer_environment "$root"

# In memory when the machine allows: the collections are written and synced to disk otherwise.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    work=$(mktemp -d -p /dev/shm tavrolin_bench.XXXXXX)
else
    work=$(mktemp -d)
fi
trap 'rm -rf "$work"' EXIT

# on_desktop <name>: the program measures on a desktop, and one can be made here.
on_desktop() {
    [ -f "$desktop_list" ] && grep -qx "$1" "$desktop_list" && command -v Xvfb >/dev/null &&
        command -v openbox >/dev/null
}

# run_one <name>: the program in folders of its own; its output is kept in its log, and its
# verdict ("ok", or why it failed) in its status file.
run_one() {
    local name=$1
    local folder="$work/$name"
    local program="$build/bench/$name"
    mkdir -p "$folder"/{home,config,data,cache,runtime,tmp}
    chmod 700 "$folder/runtime"
    if [ ! -x "$program" ]; then
        echo "$program is not built" >"$folder/log"
        echo "not built" >"$folder/status"
        return
    fi
    local launcher=()
    if on_desktop "$name"; then
        launcher=("$root/tools/run_under_window_manager.sh")
    fi
    # The shell's own note of a program killed by a signal is left out: the verdict names the signal.
    {
        (
            cd "$folder" &&
                exec env -u TAVROLIN_DBENGINE_CONFIG TAVROLIN_BENCH_QUICK=1 QT_QPA_PLATFORM=offscreen \
                    HOME="$folder/home" TAVROLIN_HOME="$folder/home" XDG_CONFIG_HOME="$folder/config" \
                    XDG_DATA_HOME="$folder/data" XDG_CACHE_HOME="$folder/cache" \
                    XDG_RUNTIME_DIR="$folder/runtime" TMPDIR="$folder/tmp" \
                    timeout --kill-after=10 "$limit" "${launcher[@]}" "$program" --benchmark_min_time=0.01
        ) </dev/null >"$folder/log" 2>&1
    } 2>/dev/null
    local status=$?
    if [ "$status" -eq 0 ]; then
        echo "ok" >"$folder/status"
    elif [ "$status" -eq 124 ]; then
        echo "failed (over ${limit} s)" >"$folder/status"
    elif [ "$status" -gt 128 ]; then
        echo "failed (signal $((status - 128)))" >"$folder/status"
    else
        echo "failed (status $status)" >"$folder/status"
    fi
}

# Microseconds of the clock, whatever the locale's decimal sign.
now() {
    echo "${EPOCHREALTIME//[!0-9]/}"
}
# seconds <microseconds>: in seconds with one decimal.
seconds() {
    local tenths=$((($1 + 50000) / 100000))
    echo "$((tenths / 10)).$((tenths % 10))"
}

names=()
failed=()
total_started=$(now)
while read -r name; do
    [ -n "$name" ] || continue
    if [ "$wanted" != "  " ] && [[ "$wanted" != *" $name "* ]]; then
        continue
    fi
    names+=("$name")
    started=$(now)
    run_one "$name"
    verdict=$(cat "$work/$name/status")
    printf '%-28s %7s s  %s\n' "$name" "$(seconds $(($(now) - started)))" "$verdict"
    [ "$verdict" = ok ] || failed+=("$name")
done <"$list"

if [ ${#names[@]} -eq 0 ]; then
    echo "no benchmark program of that name in $list" >&2
    exit 2
fi
for name in "${names[@]}"; do
    if [ -f "$desktop_list" ] && grep -qx "$name" "$desktop_list" && [ "$(cat "$work/$name/status")" = ok ]; then
        echo "== Figures of $name"
        # Less the offscreen platform's notes of what it cannot do.
        grep -v '^This plugin does not support' "$work/$name/log"
    fi
done
for name in "${failed[@]}"; do
    echo "== Output of $name"
    cat "$work/$name/log"
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Benchmark programs failed: ${failed[*]}"
    exit 1
fi
echo "Every benchmark program ran to its end (${#names[@]} programs, $(seconds $(($(now) - total_started))) s)."
