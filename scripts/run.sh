#!/usr/bin/env bash
# Builds the programs and starts the wizard.
#   scripts/run.sh
#   scripts/run.sh --simulate telvar-2
# With --simulate KIND the wizard talks to a simulated modem of that kind on COM1, so that its
# modem commands work without hardware.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build" -DTELVAR_WERROR=ON >&2
exec "$root/build/tools/wizard/telvar-wizard" "$@"
