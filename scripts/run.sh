#!/usr/bin/env bash
# Builds the programs and starts telvar-cli with the given arguments.
#   scripts/run.sh show projects/pump4.tvs
#   scripts/run.sh --simulate telvar-2 write pump4.tvs
# With --simulate KIND a simulated modem of that kind runs on a pseudo-terminal for the length of
# the command, and the modem verbs (verify, write, readback) talk to it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build" -DTELVAR_WERROR=ON >&2
cli=$root/build/tools/cli/telvar-cli

if [[ ${1:-} != --simulate ]]; then
    exec "$cli" "$@"
fi
if (($# < 3)); then
    echo "usage: scripts/run.sh --simulate telvar-1|telvar-2|telvar-3 VERB [ARGS...]" >&2
    exit 2
fi
kind=$2
shift 2
workdir=$(mktemp -d)
"$root/build/tools/sim/telvar-modem-sim" --kind "$kind" --link "$workdir/modem" >/dev/null &
sim=$!
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null; rm -rf "$workdir"' EXIT
for _ in $(seq 50); do
    [[ -e $workdir/modem ]] && break
    kill -0 "$sim" 2>/dev/null || exit 2
    sleep 0.1
done
verb=$1
shift
case $verb in
    verify | write | readback) "$cli" "$verb" "$@" --port "$workdir/modem" ;;
    *) "$cli" "$verb" "$@" ;;
esac
