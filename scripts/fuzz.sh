#!/usr/bin/env bash
# Runs every fuzz target of a build folder for a bounded time: fuzz.sh DIR SECONDS
set -euo pipefail
dir=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
for target in "$dir"/fuzz/fuzz_*; do
    [[ -x $target ]] || continue
    name=$(basename "$target")
    corpus=$(mktemp -d)
    seeds=()
    [[ -d $root/fuzz/seeds/${name#fuzz_} ]] && seeds=("$root/fuzz/seeds/${name#fuzz_}")
    echo "fuzzing $name for ${seconds}s" >&2
    "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 "$corpus" \
        "${seeds[@]}" 2>&1 | tail -n 3
    rm -rf "$corpus"
done
