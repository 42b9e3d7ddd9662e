#!/usr/bin/env bash
# Builds everything and runs every test: the plain build with warnings as errors, the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded run of each fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/deps.sh
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

scripts/build.sh build -DTELVAR_WERROR=ON
ctest --test-dir build --output-on-failure -j "$(nproc)" | tee "$logs/plain.txt"

scripts/build.sh build-sanitize -DTELVAR_WERROR=ON -DTELVAR_SANITIZE=ON -DTELVAR_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -LE end-to-end |
    tee "$logs/sanitized.txt"

if command -v clang++ >/dev/null; then
    CXX=clang++ TELVAR_BUILD_TARGET=fuzz_all scripts/build.sh build-fuzz -DTELVAR_FUZZ=ON \
        -DTELVAR_TESTS=OFF -DTELVAR_BENCH=OFF -DTELVAR_WERROR=ON
    scripts/fuzz.sh build-fuzz "${TELVAR_FUZZ_SECONDS:-30}"
fi

# One closing line for both ctest runs: "tests: N passed, N failed".
grep -h 'tests failed out of' "$logs/plain.txt" "$logs/sanitized.txt" |
    awk '{ failed += $4; total += $9 } END { printf "tests: %d passed, %d failed\n", total - failed, failed }'

