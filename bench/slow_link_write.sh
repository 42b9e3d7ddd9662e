#!/usr/bin/env bash
# A write of a TELVAR-2 through ser2net over a slow link (a delaying proxy of the tests' own on the
# loopback, 400 ms each way: an 800 ms round trip, no jitter) against the same write without the
# link: the wall times, their ratio, and the bound the slow run must keep: the undelayed run plus
# one round trip for each exchange that waits for an answer plus one second. Those exchanges are
# the write's reply windows (each read or purge after a write, counted by bench_reply_windows on
# the simulated write) and the port's own: per connection the server's greeting and the answers
# to the line settings, and the close, which waits for the server to end its side; and the
# delivery confirmation.
#
# Without the link, the exchange's span (from the port's open to its close, by the transcript) is
# set against the waits the protocol mandates, on the local pseudo-terminal and through ser2net.
#
# Usage: bench/slow_link_write.sh [BUILD_DIR [DELAY_MS]]   (./build, 400 ms each way)
set -euo pipefail

build=${1:-build}
delay_ms=${2:-400}
cli=$build/tools/cli/telvar-cli
sim=$build/tools/sim/telvar-modem-sim
windows=$build/bench/bench_reply_windows
proxy=tests/end_to_end/delaying_proxy.py
config=tests/end_to_end/data/self_dialing.tvs
# The fixed waits of a TELVAR-2 write.
mandated_ms=17600
ser2net=$(command -v ser2net || echo /usr/sbin/ser2net)
for program in "$cli" "$sim" "$windows" "$ser2net"; do
    if [[ ! -x $program ]]; then
        echo "slow_link_write.sh: $program is missing; build telvar-cli and telvar-modem-sim" \
            "(and apt-get install ser2net)" >&2
        exit 2
    fi
done

source "$(dirname "$0")/bench_common.sh"

"$sim" --kind telvar-2 --link "$work/modem" >"$work/sim.out" 2>&1 &
pids+=("$!")
await_path "$work/modem" "the modem"
port=$(free_port)
printf '%%YAML 1.1\n---\nconnection: &modem\n  accepter: telnet(rfc2217),tcp,127.0.0.1,%s\n  connector: serialdev,%s,9600n81,local\n' \
    "$port" "$work/modem" >"$work/ser2net.yaml"
"$ser2net" -n -u -c "$work/ser2net.yaml" >"$work/ser2net.out" 2>&1 &
pids+=("$!")
await_listening "$port"

python3 "$proxy" "$port" "$delay_ms" 0 >"$work/proxy.out" 2>&1 &
pids+=("$!")
for _ in $(seq 50); do
    [[ -s $work/proxy.out ]] && break
    sleep 0.1
done
proxied=$(head -n 1 "$work/proxy.out")
[[ -n $proxied ]] || { echo "slow_link_write.sh: the proxy did not start" >&2; exit 1; }

# Runs the write on port $1 with its transcript in $2; prints the wall time in milliseconds.
timed_write() {
    local start end
    start=$(date +%s%N)
    if ! timeout -k 5 600 "$cli" write "$config" --port "$1" --transcript "$2" --quiet \
        >"$work/out" 2>&1; then
        echo "slow_link_write.sh: the write on $1 failed:" >&2
        cat "$work/out" >&2
        exit 1
    fi
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

# From the transcript's first open to its last close, in milliseconds.
span_ms() {
    awk '$2 == "open" && first == "" { first = $1 } $2 == "close" { last = $1 }
         END { print int((last - first) * 1000 + 0.5) }' "$1"
}

# The port's own exchanges that wait for an answer, from a transcript: two per open (the greeting,
# then the line settings), one per close and one for the delivery confirmation.
port_exchanges() {
    awk '$2 == "open" { n += 2 } $2 == "confirm" || $2 == "close" { ++n } END { print n }' "$1"
}

local_ms=$(timed_write "$work/modem" "$work/local.log")
direct_ms=$(timed_write "rfc2217://127.0.0.1:$port" "$work/direct.log")
slow_ms=$(timed_write "rfc2217://127.0.0.1:$proxied" "$work/slow.log")
exchanges=$(($("$windows" "$config") + $(port_exchanges "$work/direct.log")))
round_trip_ms=$((2 * delay_ms))

awk -v local="$local_ms" -v direct="$direct_ms" -v slow="$slow_ms" -v n="$exchanges" \
    -v rtt="$round_trip_ms" -v mandated="$mandated_ms" \
    -v local_span="$(span_ms "$work/local.log")" -v direct_span="$(span_ms "$work/direct.log")" '
BEGIN {
    printf "telvar-cli write of a TELVAR-2\n"
    printf "exchange span, local line:  %.2f s, %.4f x the mandated %.2f s (target <= 1.01)\n",
        local_span / 1000, local_span / mandated, mandated / 1000
    printf "exchange span, ser2net:     %.2f s, %.4f x the mandated (target <= 1.01)\n",
        direct_span / 1000, direct_span / mandated
    printf "write through ser2net:      %.2f s\n", direct / 1000
    bound = direct + n * rtt + 1000
    printf "over a %d ms round trip:   %.2f s, %.3f x the undelayed run\n", rtt, slow / 1000,
        slow / direct
    printf "bound:                      %.2f s = undelayed + %d answered exchanges x %d ms + 1 s (%s)\n",
        bound / 1000, n, rtt, (slow <= bound ? "kept" : "EXCEEDED")
}'
