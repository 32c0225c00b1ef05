#!/usr/bin/env bash
# Fuzzes each harness of a build configured with -DTAVROLIN_FUZZ=ON for a fixed time, as many at
# once as there are cores, each over a copy of its seed corpus (the checkout is never written).
# Fails when any harness finds an input that breaks its parser, and names the harnesses that did;
# their inputs are kept in <build>/fuzz/findings/<harness>/ to be replayed with
# <build>/fuzz/fuzz_<harness> <file>.
#
# Usage: tools/run_fuzz.sh <build folder> [seconds per harness] [harness...]
# The time may also come from TAVROLIN_FUZZ_SECONDS (default 20), the random seed from
# TAVROLIN_FUZZ_SEED (default 1, 0 for a new one each run); the harnesses named run alone.
# At the end each harness's rate (inputs a second) is listed, slowest first; one below
# TAVROLIN_FUZZ_MIN_RATE (default 100) is marked slow: a short run gives it few inputs.
set -uo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 <build folder> [seconds per harness] [harness...]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
seconds=${2:-${TAVROLIN_FUZZ_SECONDS:-20}}
# One seed by default, so that a run's finding comes back when it runs again; TAVROLIN_FUZZ_SEED=0
# lets each run choose its own and explore further.
seed=${TAVROLIN_FUZZ_SEED:-1}
min_rate=${TAVROLIN_FUZZ_MIN_RATE:-100}
shift $(($# < 2 ? $# : 2))
wanted=" $* "
list="$build/fuzz/harnesses.txt"
if [ ! -f "$list" ]; then
    echo "$list is missing: configure the build with -DTAVROLIN_FUZZ=ON and build it" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)

# In memory when the machine allows: the harnesses that write files then do not wait on the disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    work=$(mktemp -d -p /dev/shm tavrolin_fuzz.XXXXXX)
else
    work=$(mktemp -d)
fi
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tmp"
export TMPDIR="$work/tmp"
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp}
export QT_QPA_PLATFORM=offscreen

# fuzz_one <name> <max_len> <seeds>: one harness over a copy of its seeds; its exit code and log
# are kept in its work folder.
fuzz_one() {
    local name=$1 max_len=$2 seeds=$3
    local corpus="$work/$name/corpus" findings="$work/$name/findings"
    mkdir -p "$corpus" "$findings"
    cp -R "$seeds/." "$corpus/"
    # -timeout: an input that takes longer than this is a hang; -rss_limit_mb: one that takes more
    # memory than this is a finding too.
    "$build/fuzz/fuzz_$name" -seed="$seed" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" \
        >"$work/$name/log" 2>&1
    echo $? >"$work/$name/status"
}

# As many harnesses at once as there are cores: each has the whole time of its own.
names=()
while read -r name max_len seeds; do
    [ -n "$name" ] || continue
    if [ "$wanted" != "  " ] && [[ "$wanted" != *" $name "* ]]; then
        continue
    fi
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
        wait -n || true
    done
    echo "== fuzz_$name: ${seconds} s, inputs up to $max_len bytes"
    fuzz_one "$name" "$max_len" "$seeds" &
    names+=("$name")
done <"$list"
wait

# stat_of <name> <statistic>: a number of libFuzzer's final statistics of the harness's run.
stat_of() {
    sed -n "s/^stat::$2: *//p" "$work/$1/log" | tail -n 1
}

failed=()
ran=${#names[@]}
for name in "${names[@]}"; do
    if [ "$(cat "$work/$name/status")" = 0 ]; then
        echo "fuzz_$name: $(stat_of "$name" number_of_executed_units) inputs"
    else
        failed+=("$name")
        kept="$build/fuzz/findings/$name"
        mkdir -p "$kept"
        cp -R "$work/$name/findings/." "$kept/"
        tail -n 60 "$work/$name/log"
        echo "!! fuzz_$name found a fault; its input is in $kept/"
    fi
done

if [ "$ran" -gt 0 ]; then
    echo "== Inputs a second, slowest first (below $min_rate marked slow)"
    for name in "${names[@]}"; do
        rate=$(stat_of "$name" average_exec_per_sec)
        mark=""
        if [ -n "$rate" ] && [ "$rate" -lt "$min_rate" ]; then
            mark="  slow"
        fi
        printf '%10s  fuzz_%s%s\n' "${rate:-?}" "$name" "$mark"
    done | sort -n
fi

if [ "$ran" -eq 0 ]; then
    echo "no harness of that name in $list" >&2
    exit 2
fi
if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzzing failed in: ${failed[*]}"
    exit 1
fi
echo "Every harness ran ${seconds} s without a finding."
