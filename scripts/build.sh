#!/usr/bin/env bash
# Configures and builds one build folder: build.sh DIR [cmake options...]
# TELVAR_BUILD_TARGET, when set, builds only that target.
set -euo pipefail
dir=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" ${TELVAR_BUILD_TARGET:+--target "$TELVAR_BUILD_TARGET"} -- -j "$(nproc)"
