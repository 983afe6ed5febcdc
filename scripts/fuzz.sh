#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (clang, AddressSanitizer, UBSan) in build-fuzz and
# runs each: first every input kept in its corpus, whole (seeds and the reproducers of faults
# found), then fuzzing for the given time. A finding fails the run; its input is written to
# build-fuzz/findings/<target>/. New inputs found go to build-fuzz/corpus/<target>/, never into
# the source tree.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target name...]
# FUZZ_SEED fixes libFuzzer's random seed (the test command sets it, so that a run elsewhere
# repeats the inputs a developer's run tried); unset, every run explores anew.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIMBRELLE_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target nimbrelle_fuzzers

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for f in build-fuzz/fuzz/fuzz_*; do names+=("${f##*/fuzz_}"); done
fi

summary=()
for name in "${names[@]}"; do
    fuzzer=build-fuzz/fuzz/fuzz_$name
    seeds=tests/fuzz/corpus/$name
    work=build-fuzz/corpus/$name
    findings=build-fuzz/findings/$name
    mkdir -p "$seeds" "$work" "$findings"
    echo "== $name"
    # Each kept input once, whole: reproducers may be longer than the fuzzing length limit.
    mapfile -t kept < <(find "$seeds" -type f | sort)
    if [ ${#kept[@]} -gt 0 ]; then
        "$fuzzer" -timeout=60 "${kept[@]}" >"$findings/kept.log" 2>&1 || {
            cat "$findings/kept.log"
            echo "fuzz: $name fails on a kept input" >&2
            exit 1
        }
    fi
    # Inputs of at most 64 KiB keep the runs quick; a parse that takes 10 s is a finding.
    "$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        ${FUZZ_SEED:+-seed="$FUZZ_SEED"} \
        -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$seeds" \
        >"$findings/fuzz.log" 2>&1 || {
        tail -n 80 "$findings/fuzz.log"
        echo "fuzz: $name has a finding (input kept in $findings/)" >&2
        exit 1
    }
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$findings/fuzz.log")
    summary+=("$name: ${runs:-?} executions in ${seconds} s")
done
printf '%s\n' "${summary[@]}"
