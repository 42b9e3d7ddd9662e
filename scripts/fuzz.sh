#!/usr/bin/env bash
# Runs every fuzz target of a build folder for a bounded time, as many at once as there are
# processors (each fuzzer keeps one busy): fuzz.sh DIR SECONDS
set -euo pipefail
dir=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Fuzzes one target from its seeds; prints its last lines when it ends, and fails as it does.
fuzz_one() {
    local target=$1
    local name
    name=$(basename "$target")
    local corpus=$work/$name.corpus
    mkdir "$corpus"
    local seeds=()
    [[ -d $root/fuzz/seeds/${name#fuzz_} ]] && seeds=("$root/fuzz/seeds/${name#fuzz_}")
    local status=0
    "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 "$corpus" \
        "${seeds[@]}" >"$work/$name.log" 2>&1 || status=$?
    { echo "fuzzed $name for ${seconds}s:"; tail -n 3 "$work/$name.log"; } >&2
    return $status
}

shopt -s nullglob
pids=()
for target in "$dir"/fuzz/fuzz_*; do
    [[ -x $target ]] || continue
    while (($(jobs -rp | wc -l) >= $(nproc))); do
        wait -n || true
    done
    fuzz_one "$target" &
    pids+=("$!")
done
failed=0
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
exit $failed
