#!/usr/bin/env bash
# Builds the programs and starts telvar-cli with the given arguments.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build" -DTELVAR_WERROR=ON >&2
exec "$root/build/tools/cli/telvar-cli" "$@"
