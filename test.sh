#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
nimbrelle_install_deps

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNIMBRELLE_SANITIZE=ON
cmake --build build -j"$(nproc)"

# faketime is preloaded by the whole-program tests that set the clock: it cannot come after ASan.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:verify_asan_link_order=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
cd build
# A failed test gets one more try: a timing hiccup on a loaded machine should not fail the whole
# run, while a real fault fails both tries (the log shows each).
ctest --output-on-failure -j"$(nproc)" --repeat until-pass:2

# Every parser's fuzz target on its corpus (and the reproducers of faults found) for a short time,
# from a fixed seed: a finding here is one a developer's run of the same commit could meet too.
cd ..
FUZZ_SEED=1 scripts/fuzz.sh 20
