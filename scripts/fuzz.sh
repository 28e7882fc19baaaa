#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build-fuzz/, replays every
# committed input (ctest -L fuzz), then fuzzes each target for SECONDS (default
# 20) under AddressSanitizer and UndefinedBehaviorSanitizer. A crash, a leak, an
# input that takes over 2 s or a run over 512 MB fails, and the input is printed.
#   scripts/fuzz.sh [SECONDS [TARGET...]]
# Named targets are the only ones built, replayed and fuzzed. FUZZ_WORK names a
# folder to keep the grown corpora and findings in (one subfolder per target);
# by default they go to a temporary folder. FUZZ_BUILD names the build folder
# (default build-fuzz), so that builds of several people do not meet.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true

build=${FUZZ_BUILD:-build-fuzz}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DQUILLMORE_FUZZ=ON -DQUILLMORE_UI=OFF \
    -DQUILLMORE_WERROR=ON >/dev/null
targets=("$@")
if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$build" --target "${targets[@]/#/fuzz_}"
    (IFS='|' && cd "$build" && ctest --output-on-failure -L fuzz -R "^fuzz_(${targets[*]})\$")
else
    cmake --build "$build"
    (cd "$build" && ctest --output-on-failure -L fuzz)
    targets=($(cd tests/fuzz/corpus && ls))
fi
work=${FUZZ_WORK:-$(mktemp -d)}
# A smaller quarantine keeps the sanitizer's own memory from looking like the
# input's.
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:quarantine_size_mb=32
passed=0
failed=0
printf '%-14s %12s %8s %s\n' target executions edges result
for target in "${targets[@]}"; do
    dir="$work/$target"
    mkdir -p "$dir/corpus" "$dir/findings"
    dict=()
    [ -f "tests/fuzz/dict/$target.dict" ] && dict=(-dict="tests/fuzz/dict/$target.dict")
    # New inputs go to the work folder's corpus; the committed ones only seed it.
    status=0
    "$build/bin/fuzz_$target" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=512 \
        -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="$dir/findings/" \
        "${dict[@]}" "$dir/corpus" "tests/fuzz/corpus/$target" >"$dir/log" 2>&1 || status=$?
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
    edges=$(grep -o 'cov: [0-9]*' "$dir/log" | tail -1 | cut -d' ' -f2)
    if [ "$status" -eq 0 ]; then
        printf '%-14s %12s %8s %s\n' "$target" "${executions:-?}" "${edges:-?}" passed
        passed=$((passed + 1))
        continue
    fi
    failed=$((failed + 1))
    printf '%-14s %12s %8s %s\n' "$target" "${executions:-?}" "${edges:-?}" "FAILED ($status)"
    tail -n 60 "$dir/log"
    for finding in "$dir"/findings/*; do
        [ -f "$finding" ] || continue
        echo "--- $finding ($(stat -c %s "$finding") bytes), base64:"
        base64 "$finding" | head -c 20000
        echo
        echo "Keep it as tests/fuzz/regressions/$target/<name> once fixed."
    done
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
