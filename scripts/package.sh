#!/usr/bin/env bash
# Builds a release tree in build-package and makes the Debian package; prints its path.
#   scripts/package.sh [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build-package
"$root/scripts/deps.sh"
# -O2 as Debian builds its packages; warnings stay warnings here, since GCC 12 reports false
# positives (-Wrestrict in std::string) at higher optimisation that the checked builds do not.
"$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX=/usr -DTELVAR_WERROR=OFF -DTELVAR_TESTS=OFF -DTELVAR_BENCH=OFF "$@" >&2
rm -f "$dir"/*.deb
(cd "$dir" && cpack -G DEB >&2)
ls "$dir"/*.deb
