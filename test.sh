#!/usr/bin/env bash
# Sets everything up, builds the test build (with AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-test/ and runs every test, then builds the
# tests with ThreadSanitizer in build-tsan/ and runs them again there, then fuzzes
# every reader of untrusted bytes for a little while (scripts/fuzz.sh). ctest
# options given (such as -L unit) apply to the first two runs. The soak test runs
# by scripts/soak.sh only.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DQUILLMORE_TESTS=ON -DQUILLMORE_SANITIZE=ON >/dev/null
cmake --build build-test
(cd build-test && ctest --output-on-failure -j "$(nproc)" -LE soak "$@")

# The event loop and the threads the core starts (stagers, probes, spawning at
# a priority) must share nothing unguarded. The window, its package and the
# formatting were checked above.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DQUILLMORE_TESTS=ON -DQUILLMORE_TSAN=ON -DQUILLMORE_UI=OFF >/dev/null
cmake --build build-tsan
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/../tests/support/tsan.supp" \
    ctest --output-on-failure -j "$(nproc)" -E format_check -LE soak "$@")

# Each fuzz target briefly, seeded with its corpus: a crash, leak, slow input or
# runaway memory fails here and prints the input.
scripts/fuzz.sh "${QUILLMORE_FUZZ_SECONDS:-20}"
