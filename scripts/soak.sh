#!/usr/bin/env bash
# Runs the soak tests (label soak): hundreds of short jobs through the controller
# and quillmore-cli with cancels, killed engines, priority and thread changes,
# deleted sources and a full small file system, in the test build (AddressSanitizer
# and UndefinedBehaviorSanitizer), at the lowest priority. Needs root for the
# small file system's mount. QUILLMORE_SOAK_SEED=N repeats a run's choices.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DQUILLMORE_TESTS=ON -DQUILLMORE_SANITIZE=ON >/dev/null
cmake --build build-test --target soak_tests
cd build-test
# Verbose: every batch's descriptors and memory and the closing figures show.
nice -n 19 ctest -L soak --output-on-failure -V "$@"
