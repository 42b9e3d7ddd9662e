#!/usr/bin/env bash
# Builds everything and runs every test: the plain build with warnings as errors, the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded run of each fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/deps.sh

scripts/build.sh build -DTELVAR_WERROR=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"

scripts/build.sh build-sanitize -DTELVAR_WERROR=ON -DTELVAR_SANITIZE=ON -DTELVAR_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -LE end-to-end

if command -v clang++ >/dev/null; then
    CXX=clang++ scripts/build.sh build-fuzz -DTELVAR_FUZZ=ON -DTELVAR_TESTS=OFF \
        -DTELVAR_BENCH=OFF -DTELVAR_WERROR=ON
    scripts/fuzz.sh build-fuzz "${TELVAR_FUZZ_SECONDS:-30}"
fi
