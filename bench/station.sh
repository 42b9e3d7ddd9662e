#!/usr/bin/env bash
# The bench station against simulated TELVAR-2 modems plugged into a watched folder of the
# script's own (a link appearing, as udev makes one in /dev/serial/by-id):
#   - from a modem's link appearing to its first byte on the wire (target <= 1 s);
#   - from the link appearing to the station's "done", against a write with its check of the
#     same row by telvar-cli alone (target: <= that + 2 s);
#   - four modems plugged at once, each from its link to its "done", against one alone
#     (target: each within 5 % of one).
# Usage: bench/station.sh [BUILD_DIR]   (BUILD_DIR defaults to ./build)
set -euo pipefail

build=${1:-build}
cli=$build/tools/cli/telvar-cli
sim=$build/tools/sim/telvar-modem-sim
config=tests/end_to_end/data/self_dialing.tvs
for program in "$cli" "$sim"; do
    if [[ ! -x $program ]]; then
        echo "station.sh: $program is missing; build telvar-cli and telvar-modem-sim" >&2
        exit 2
    fi
done

source "$(dirname "$0")/bench_common.sh"

now_ns() { date +%s%N; }

# Starts a simulated TELVAR-2 at $work/modem$1 logging what reaches it; keeps the time it started
# in $work/start$1, from which its log counts. That time is taken just before the simulator runs,
# so a first byte may show a few milliseconds early.
start_modem() {
    now_ns >"$work/start$1"
    "$sim" --kind telvar-2 --link "$work/modem$1" --arrivals "$work/arrivals$1" \
        >"$work/sim$1.out" 2>&1 &
    pids+=("$!")
    await_path "$work/modem$1" "modem $1"
}

# The time, in ns since the epoch, of the first byte modem $1 received.
first_byte_ns() {
    local start first_ms
    start=$(cat "$work/start$1")
    first_ms=$(awk 'NR == 1 { print $1; exit }' "$work/arrivals$1")
    echo $((start + first_ms * 1000000))
}

# Runs a station on the watched folder for $1 modems, its JSON events stamped as they come into
# $work/events; returns at once.
start_station() {
    mkdir -p "$work/watch"
    : >"$work/events"
    rm -f "$work/report.csv"
    "$cli" station "$config" --sheet "$work/sheet.csv" --report "$work/report.csv" \
        --watch "$work/watch" --once "$1" --json 2>"$work/station.err" |
        while IFS= read -r line; do
            echo "$(now_ns) $line" >>"$work/events"
        done &
    pids+=("$!")
    sleep 1  # the station reads its sheet and starts watching
}

# Waits (at most 120 s) until the events hold $1 "done" events.
await_done() {
    for _ in $(seq 1200); do
        (($(grep -c '"event":"done"' "$work/events" || true) >= $1)) && return 0
        sleep 0.1
    done
    echo "station.sh: the station did not get $1 modems done:" >&2
    cat "$work/events" "$work/station.err" >&2
    exit 1
}

# The stamp of the "done" event on bench port $1.
done_ns() {
    grep "\"event\":\"done\",[^}]*\"benchPort\":\"$1\"" "$work/events" | awk '{ print $1; exit }'
}

{
    echo "ID Message"
    for i in 1 2 3 4 5; do
        echo "STATION $i\\r\\n"
    done
} >"$work/sheet.csv"

# The write and its check of the first row alone, as telvar-cli writes it.
start_modem 0
"$cli" show "$config" >/dev/null
begin=$(now_ns)
"$cli" write "$config" --port "$work/modem0" --check --quiet >/dev/null
alone_ns=$(($(now_ns) - begin))

# One modem plugged in.
start_modem 1
start_station 1
plugged=$(now_ns)
ln -s "$work/modem1" "$work/watch/usb-1"
await_done 1
one_ns=$(($(done_ns usb-1) - plugged))
first_ns=$(($(first_byte_ns 1) - plugged))
rm "$work/watch/usb-1"
wait_for_station() {
    for _ in $(seq 100); do
        grep -q "modems* done" "$work/station.err" && return 0
        sleep 0.1
    done
}
wait_for_station

# Four modems plugged at once.
for i in 2 3 4 5; do
    start_modem "$i"
done
start_station 4
plugged=$(now_ns)
for i in 2 3 4 5; do
    ln -s "$work/modem$i" "$work/watch/usb-$i"
done
await_done 4
four=()
firsts=()
for i in 2 3 4 5; do
    four+=($(($(done_ns "usb-$i") - plugged)))
    firsts+=($(($(first_byte_ns "$i") - plugged)))
    rm "$work/watch/usb-$i"
done
wait_for_station

awk -v alone="$alone_ns" -v one="$one_ns" -v first="$first_ns" -v four="${four[*]}" \
    -v firsts="${firsts[*]}" '
BEGIN {
    printf "bench station, TELVAR-2 modems on a watched folder\n"
    printf "link to first byte:        %.3f s (target <= 1 s)\n", first / 1e9
    printf "write --check alone:       %.2f s\n", alone / 1e9
    printf "link to done, one modem:   %.2f s, %.2f s over the write and check (target <= 2 s)\n",
        one / 1e9, (one - alone) / 1e9
    n = split(four, times, " ")
    split(firsts, starts, " ")
    worst = 0
    worstFirst = 0
    for (i = 1; i <= n; ++i) {
        printf "four at once, modem %d:     %.2f s (first byte %.3f s)\n", i, times[i] / 1e9,
            starts[i] / 1e9
        if (times[i] > worst) worst = times[i]
        if (starts[i] > worstFirst) worstFirst = starts[i]
    }
    printf "slowest of four / one:     %.3f (target <= 1.05)\n", worst / one
}'
