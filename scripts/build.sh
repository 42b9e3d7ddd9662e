#!/usr/bin/env bash
# Configures and builds one build folder: build.sh DIR [cmake options...]
# TELVAR_BUILD_TARGET, when set, builds only that target.
# With ccache on the machine every compile goes through it. Paths are hashed relative to this
# clone's root, so a clone in another folder reuses what an earlier one compiled; the cache stays
# in the user's cache folder.
set -euo pipefail
dir=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
launcher=()
if command -v ccache >/dev/null; then
    # Precompiled headers need the PCH sloppiness; the time macros are not used in the code.
    launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_BASEDIR=$root;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;ccache")
fi
cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir" ${TELVAR_BUILD_TARGET:+--target "$TELVAR_BUILD_TARGET"} -- -j "$(nproc)"
