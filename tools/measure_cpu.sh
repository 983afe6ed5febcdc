#!/usr/bin/env bash
# The animating program's CPU share and memory, as a user's desktop would see them: for each
# weather a fresh user (XDG folders in a temporary directory) with the demo city in that weather,
# the program shown on an Xvfb display, 3 s to settle, then the program's utime+stime
# (/proc/<pid>/stat) over 10 s as a percentage of one core, and at the end of those 10 s its
# resident size (VmRSS) and proportional set size (Pss, /proc/<pid>/smaps_rollup) in MB.
# Builds nothing.
#
# Usage: measure_cpu.sh [-n RUNS] [-w WEATHERS] [-t "YYYY-MM-DD hh:mm:ss"] <path/to/nimbrelle>
#   -n RUNS      measurements per weather (default 3); the median is printed last
#   -w WEATHERS  comma-separated demo weathers (default storm,clear)
#   -t TIME      local time the program believes it is (faketime, clock running); default: now
# nimbrelle-demo-forecast must lie beside the program. Needs xvfb-run.
# Other load on the machine shows in the figures: compare runs made under the same load.
set -eu

runs=3
weathers=storm,clear
at=
while getopts n:w:t: opt; do
    case $opt in
        n) runs=$OPTARG ;;
        w) weathers=$OPTARG ;;
        t) at=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || { sed -n '9,14p' "$0" >&2; exit 2; }
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
demo=$(dirname "$bin")/nimbrelle-demo-forecast
[ -x "$bin" ] || { echo "no program at $bin" >&2; exit 2; }
[ -x "$demo" ] || { echo "no nimbrelle-demo-forecast beside the program" >&2; exit 2; }
# Without the skin every frame looks for its images on disk again: a different program.
[ -d "$(dirname "$bin")/Skin" ] || { echo "no Skin/ beside the program (build runtime_Skin)" >&2; exit 2; }
command -v xvfb-run > /dev/null || { echo "xvfb-run is missing" >&2; exit 2; }
timed=()
if [ -n "$at" ]; then
    # The library itself, not the faketime command: that one forks, and its own process would
    # be measured instead of the program's.
    lib=$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2> /dev/null | head -n 1)
    [ -n "$lib" ] || { echo "libfaketime is missing" >&2; exit 2; }
    timed=(env LD_PRELOAD="$lib" FAKETIME="@$at")
fi
warmup=3
window=10
hz=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# A memory figure of a process in MB: field VmRSS of status, or Pss of smaps_rollup.
resident() { awk '$1 == "VmRSS:" { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
proportional() { awk '$1 == "Pss:" { printf "%.1f", $2 / 1024 }' "/proc/$1/smaps_rollup"; }

# One run inside a display of its own: prints the CPU share in percent, the resident and the
# proportional set size in MB, or fails.
measure_once() {  # weather
    local home pid t0 t1 share rss pss
    home=$(mktemp -d)
    mkdir -m 700 "$home/run"
    export XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
        XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=xcb \
        NIMBRELLE_REPORT_SERVER=http://127.0.0.1:9
    "${timed[@]}" "$demo" "$1" > /dev/null
    "${timed[@]}" "$bin" > /dev/null 2>&1 &
    pid=$!
    sleep "$warmup"
    if ! kill -0 "$pid" 2> /dev/null; then
        rm -rf "$home"
        echo "the program ended during the warm-up" >&2
        return 1
    fi
    t0=$(ticks "$pid")
    sleep "$window"
    t1=$(ticks "$pid")
    rss=$(resident "$pid")
    pss=$(proportional "$pid")
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    rm -rf "$home"
    share=$(awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$window" \
        'BEGIN { printf "%.1f", 100 * d / hz / s }')
    echo "$share $rss $pss"
}

if [ "${MEASURE_CPU_INNER:-}" = 1 ]; then
    measure_once "$MEASURE_CPU_WEATHER"
    exit
fi

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "program: $bin"
echo "time: ${at:-now}; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for weather in ${weathers//,/ }; do
    shares=() rsss=() psss=()
    for _ in $(seq "$runs"); do
        read -r share rss pss < <(MEASURE_CPU_INNER=1 MEASURE_CPU_WEATHER="$weather" \
            xvfb-run -a -s "-screen 0 1024x768x24" "$0" ${at:+-t "$at"} "$bin")
        shares+=("$share") rsss+=("$rss") psss+=("$pss")
    done
    printf '%-14s runs: %s  median: %s %% of one core\n' "$weather" "${shares[*]}" \
        "$(printf '%s\n' "${shares[@]}" | median)"
    printf '%-14s VmRSS MB: %s  median: %s   Pss MB median: %s\n' "" "${rsss[*]}" \
        "$(printf '%s\n' "${rsss[@]}" | median)" "$(printf '%s\n' "${psss[@]}" | median)"
done
