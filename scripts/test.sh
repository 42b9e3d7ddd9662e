#!/usr/bin/env bash
# Builds everything and runs every test: the plain build with warnings as errors, the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded run of each fuzz target.
# Ends with the time each stage took.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
logs=$(mktemp -d)
stage_times=()

# Runs one stage and notes how long it took.
stage() {
    local name=$1
    shift
    local start=$SECONDS
    "$@"
    stage_times+=("$(printf '%-24s %5d s' "$name" $((SECONDS - start)))")
}

finish() {
    local status=$?
    if ((${#stage_times[@]} > 0)); then
        echo "stage times:"
        printf '  %s\n' "${stage_times[@]}"
    fi
    rm -rf "$logs"
    return $status
}
trap finish EXIT

# The end-to-end runs mostly wait out the modem's fixed times, in real time: they run many at
# once, after the tests that keep the processors busy, so that nothing disturbs their timing.
plain_tests() {
    ctest --test-dir build --output-on-failure -j "$(nproc)" -LE end-to-end |
        tee "$logs/plain.txt"
    ctest --test-dir build --output-on-failure -j 6 -L end-to-end | tee "$logs/end-to-end.txt"
}
sanitized_tests() {
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -LE end-to-end |
        tee "$logs/sanitized.txt"
}
fuzz_build() {
    CXX=clang++ TELVAR_BUILD_TARGET=fuzz_all scripts/build.sh build-fuzz -DTELVAR_FUZZ=ON \
        -DTELVAR_TESTS=OFF -DTELVAR_BENCH=OFF -DTELVAR_WERROR=ON
}

stage dependencies scripts/deps.sh
stage "plain build" scripts/build.sh build -DTELVAR_WERROR=ON
stage "plain tests" plain_tests
# The sanitizer pass leaves the end-to-end runs out, so it need not build their program.
stage "sanitizer build" scripts/build.sh build-sanitize -DTELVAR_WERROR=ON -DTELVAR_SANITIZE=ON \
    -DTELVAR_BENCH=OFF -DTELVAR_END_TO_END_TESTS=OFF -DCMAKE_BUILD_TYPE=Debug
stage "sanitizer tests" sanitized_tests
if command -v clang++ >/dev/null; then
    stage "fuzz build" fuzz_build
    stage fuzz scripts/fuzz.sh build-fuzz "${TELVAR_FUZZ_SECONDS:-30}"
fi

# One closing line for the ctest runs: "tests: N passed, N failed".
grep -h 'tests failed out of' "$logs/plain.txt" "$logs/end-to-end.txt" "$logs/sanitized.txt" |
    awk '{ failed += $4; total += $9 } END { printf "tests: %d passed, %d failed\n", total - failed, failed }'
