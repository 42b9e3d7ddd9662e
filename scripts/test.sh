#!/usr/bin/env bash
# Builds everything and runs every test: the plain build with warnings as errors, the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, the wizard's threaded modem operations
# under ThreadSanitizer, and a bounded run of each fuzz target.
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
        LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp" ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -LE end-to-end |
        tee "$logs/sanitized.txt"
}
# The wizard runs its modem operations on a worker thread: the runner, the operations through it
# and the hand-over of their outcomes to the GUI thread run once more under ThreadSanitizer.
thread_tests_build() {
    TELVAR_BUILD_TARGET=gui_tests scripts/build.sh build-tsan -DTELVAR_WERROR=ON \
        -DTELVAR_THREAD_SANITIZE=ON -DTELVAR_BENCH=OFF -DTELVAR_END_TO_END_TESTS=OFF \
        -DCMAKE_BUILD_TYPE=Debug
}
thread_tests() {
    local runs='RunnerTest.*:HeldRunnerTest.*:Ends/BusyCursorTest.*:Requests/*:RealBoxesTest.*'
    runs+=':Inputs/InterferenceTest.*:BusyWizardTest.*:Operations/*:Sessions/*'
    TSAN_OPTIONS="suppressions=$root/scripts/tsan.supp" QT_QPA_PLATFORM=offscreen \
        build-tsan/tests/gui/gui_tests --gtest_filter="$runs" --gtest_brief=1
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
stage "thread sanitizer build" thread_tests_build
stage "thread sanitizer tests" thread_tests
if command -v clang++ >/dev/null; then
    stage "fuzz build" fuzz_build
    stage fuzz scripts/fuzz.sh build-fuzz "${TELVAR_FUZZ_SECONDS:-30}"
fi

# One closing line for the ctest runs: "tests: N passed, N failed".
grep -h 'tests failed out of' "$logs/plain.txt" "$logs/end-to-end.txt" "$logs/sanitized.txt" |
    awk '{ failed += $4; total += $9 } END { printf "tests: %d passed, %d failed\n", total - failed, failed }'
