#!/usr/bin/env bash
# A write of one configuration to sixteen simulated TELVAR-2 modems on pseudo-terminals by one
# telvar-cli, against the same write to one of them: the wall times, their ratio, and the CPU
# the CLI used during the run on all ports (user + system over wall, as a share of one core).
# The progress goes to a file, as on a bench where it is logged rather than watched.
# With "sheet", the ports come from a provisioning sheet that gives each its own ID Message.
#
# With --ser2net the modems are reached through a ser2net of the script's own on the loopback,
# each behind an RFC 2217 port (its own configuration, no UUCP locks, ended with the script), and
# the one-port write is also set against the sum of the waits it must take; its transcript shows
# how long the round trip that confirms the delivery of the last command took.
#
# With --audit the same configuration is first written to every modem, untimed, and then the
# audit ("check") of one modem is set against the audit of all of them.
#
# Usage: bench/fleet_write.sh [--ser2net] [--audit] [BUILD_DIR [PORTS [sheet]]]
#        (BUILD_DIR defaults to ./build, PORTS to 16; bench/fleet_write.sh build 64 sheet)
set -euo pipefail

through_ser2net=false
if [[ ${1:-} == --ser2net ]]; then
    through_ser2net=true
    shift
fi
verb=write
# The fixed waits of a TELVAR-2 write, or of a TELVAR-2 audit (a read-back); what a run takes
# beyond them is the program's and the line's.
mandated_ms=17600
if [[ ${1:-} == --audit ]]; then
    verb=check
    mandated_ms=12600
    shift
fi
build=${1:-build}
cli=$build/tools/cli/telvar-cli
sim=$build/tools/sim/telvar-modem-sim
config=tests/end_to_end/data/self_dialing.tvs
ports=${2:-16}
from_sheet=$([[ ${3:-} == sheet ]] && echo 1 || echo 0)
# A run that has not ended by then has hung.
run_limit=600

programs=("$cli" "$sim")
if $through_ser2net; then
    ser2net=$(command -v ser2net || echo /usr/sbin/ser2net)
    programs+=("$ser2net")
fi
for program in "${programs[@]}"; do
    if [[ ! -x $program ]]; then
        echo "fleet_write.sh: $program is missing; build telvar-cli and telvar-modem-sim" \
            "(and apt-get install ser2net for --ser2net)" >&2
        exit 2
    fi
done
if [[ ! -x /usr/bin/time ]]; then
    echo "fleet_write.sh: /usr/bin/time is missing (apt-get install time)" >&2
    exit 2
fi

source "$(dirname "$0")/bench_common.sh"

for ((i = 1; i <= ports; ++i)); do
    "$sim" --kind telvar-2 --link "$work/modem$i" >"$work/sim$i.out" 2>&1 &
    pids+=("$!")
done
for ((i = 1; i <= ports; ++i)); do
    await_path "$work/modem$i" "modem $i"
done

# The port names of the modems: their devices, or their RFC 2217 ports on a ser2net started here.
names=()
if $through_ser2net; then
    {
        echo "%YAML 1.1"
        echo "---"
        for ((i = 1; i <= ports; ++i)); do
            port=$(free_port "${names[*]//rfc2217:\/\/127.0.0.1:/}")
            names+=("rfc2217://127.0.0.1:$port")
            echo "connection: &modem$i"
            echo "  accepter: telnet(rfc2217),tcp,127.0.0.1,$port"
            echo "  connector: serialdev,$work/modem$i,9600n81,local"
        done
    } >"$work/ser2net.yaml"
    "$ser2net" -n -u -c "$work/ser2net.yaml" >"$work/ser2net.out" 2>&1 &
    pids+=("$!")
    for name in "${names[@]}"; do
        await_listening "${name##*:}"
    done
else
    for ((i = 1; i <= ports; ++i)); do
        names+=("$work/modem$i")
    done
fi

# Prints "wall user sys" in seconds for one telvar-cli run of the verb (the first argument) with
# the given ports, or with a sheet when the other arguments are "--sheet FILE"; $transcript, when
# set, names the run's transcript.
timed_run() {
    local args=("$1" "$config" ${transcript:+--transcript "$transcript"})
    shift
    if [[ $1 == --sheet ]]; then
        args+=("$@")
    else
        for port in "$@"; do
            args+=(--port "$port")
        done
    fi
    local status=0
    # timeout runs under time, so that the CLI's CPU is still counted.
    /usr/bin/time -f "%e %U %S" -o "$work/time" timeout -k 5 "$run_limit" "$cli" "${args[@]}" \
        >"$work/out" 2>"$work/progress" || status=$?
    if ((status == 124 || status == 137)); then
        echo "fleet_write.sh: $cli timed out after $run_limit s" >&2
        exit 1
    fi
    if ((status != 0)); then
        echo "fleet_write.sh: the ${args[0]} failed:" >&2
        cat "$work/out" "$work/progress" >&2
        exit 1
    fi
    cat "$work/time"
}

one=("${names[0]}")
all=("${names[@]}")
if ((from_sheet)); then
    echo "Port,ID Message" >"$work/sheet.csv"
    for ((i = 1; i <= ports; ++i)); do
        echo "${names[i - 1]},STATION $i\\r\\n" >>"$work/sheet.csv"
    done
    # An audit of the first modem alone compares it with its own row too.
    head -n 2 "$work/sheet.csv" >"$work/first.csv"
    if [[ $verb == check ]]; then
        one=(--sheet "$work/first.csv")
    fi
    all=(--sheet "$work/sheet.csv")
fi
# In assignments, so that a failed or timed-out run ends the script here.
if [[ $verb == check ]]; then
    times=$(timed_run write "${all[@]}")
fi
times=$(transcript=$work/one.log timed_run "$verb" "${one[@]}")
read -r one_wall _ _ <<<"$times"
# From "confirm delivery" to the line after it (the close): the confirmation's own time. Only a
# write confirms its delivery.
delivery_ms=$(awk '$2 == "confirm" { start = $1; next } start != "" { print int(($1 - start) * 1000 + 0.5); exit }' \
    "$work/one.log")
times=$(timed_run "$verb" "${all[@]}")
read -r all_wall all_user all_sys <<<"$times"

awk -v one="$one_wall" -v all="$all_wall" -v user="$all_user" -v sys="$all_sys" -v n="$ports" \
    -v mandated="$mandated_ms" -v ser2net="$through_ser2net" -v sheet="$from_sheet" \
    -v verb="$verb" -v delivery="${delivery_ms:-}" '
BEGIN {
    printf "telvar-cli %s of a TELVAR-2\n", verb
    printf "one port:        %.2f s", one
    if (ser2net == "true") {
        printf ", %.4f x the mandated %.2f s (target <= 1.01)", one * 1000 / mandated,
            mandated / 1000
    }
    printf "\n"
    if (ser2net == "true") {
        printf "delivery check:  %d ms round trip after the last command (target < 50 ms)\n",
            delivery
    }
    printf "%d ports:%s %.2f s\n", n, (sheet ? " (sheet)" : "        "), all
    printf "ratio:           %.3f (target <= 1.05)\n", all / one
    printf "CLI CPU (%d):    %.2f s user + %.2f s sys = %.2f %% of one core (target < 5 %%)\n",
        n, user, sys, 100 * (user + sys) / all
}'
