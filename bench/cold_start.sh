#!/usr/bin/env bash
# Cold start of the wizard against its floor, a bare Qt QWizard with six empty pages: the wall
# time from exec to the first painted page (median of N runs) and the peak RSS (largest of the
# runs), all under one Xvfb. Each program ends itself after its first paint when
# TELVAR_QUIT_AFTER_FIRST_PAINT=1 and reports the moment as "first-paint-ns=N" on stderr.
#
# Usage: bench/cold_start.sh [-n RUNS] [BUILD_DIR]
#   BUILD_DIR defaults to ./build (configured with -DTELVAR_BENCH=ON); the wizard is taken from
#   $TELVAR_WIZARD, else BUILD_DIR/tools/wizard/telvar-wizard, and left out when missing.
set -euo pipefail

runs=15
if [[ "${1:-}" == "-n" ]]; then
    runs=$2
    shift 2
fi
build=${1:-build}

if [[ -z "${TELVAR_COLD_START_IN_XVFB:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" \
        env TELVAR_COLD_START_IN_XVFB=1 "$0" -n "$runs" "$build"
fi

if [[ ! -x /usr/bin/time ]]; then
    echo "cold_start.sh: /usr/bin/time is missing (apt-get install time)" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A runtime folder of our own, so that a wizard the user has open does not take the request.
mkdir -m 700 "$work/runtime"

# A start that has not painted by then has hung.
start_limit=60

# One run: appends "<ms from exec to first paint> <peak RSS in KiB> <CPU ms>" to file $2.
run_once() {
    local program=$1 out=$2 start paint status=0
    start=$(date +%s%N)
    # timeout runs under time, so that the program's RSS and CPU are still counted.
    XDG_RUNTIME_DIR="$work/runtime" TELVAR_QUIT_AFTER_FIRST_PAINT=1 QT_QPA_PLATFORM=xcb \
        /usr/bin/time -f '%M %U %S' -o "$work/time" timeout -k 5 "$start_limit" "$program" \
        >/dev/null 2>"$work/stderr" || status=$?
    if ((status == 124 || status == 137)); then
        echo "cold_start.sh: $program timed out after $start_limit s" >&2
        exit 1
    fi
    if ((status != 0)); then
        echo "cold_start.sh: $program failed:" >&2
        cat "$work/stderr" >&2
        exit 1
    fi
    paint=$(sed -n 's/^first-paint-ns=//p' "$work/stderr")
    if [[ -z "$paint" ]]; then
        echo "cold_start.sh: $program ended without reporting its first paint" >&2
        exit 1
    fi
    tail -n 1 "$work/time" | awk -v ns=$((paint - start)) \
        '{ printf "%.1f %d %.0f\n", ns / 1e6, $1, ($2 + $3) * 1000 }' >>"$out"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# "<median ms> <max RSS MiB> <median CPU ms>" of a file of runs.
summary() {
    local ms rss cpu
    ms=$(cut -d' ' -f1 "$1" | median)
    rss=$(cut -d' ' -f2 "$1" | sort -n | tail -n 1 | awk '{ printf "%.1f", $1 / 1024 }')
    cpu=$(cut -d' ' -f3 "$1" | median)
    echo "$ms $rss $cpu"
}

floor_program="$build/bench/bench_bare_wizard"
wizard_program="${TELVAR_WIZARD:-$build/tools/wizard/telvar-wizard}"
programs=("$floor_program")
[[ -x "$wizard_program" ]] && programs+=("$wizard_program")

# One unmeasured run each fills the page cache; then the programs take turns, so that both
# meet the same load on a shared machine.
for program in "${programs[@]}"; do
    run_once "$program" "$work/warm-up"
done
for ((i = 0; i < runs; i++)); do
    for index in "${!programs[@]}"; do
        run_once "${programs[$index]}" "$work/runs-$index"
    done
done

printf '%-22s %5s %14s %12s %13s\n' program runs "median ms" "max RSS MiB" "median CPU ms"
read -r floor_ms floor_rss floor_cpu < <(summary "$work/runs-0")
printf '%-22s %5d %14s %12s %13s\n' "bare QWizard (floor)" "$runs" "$floor_ms" "$floor_rss" \
    "$floor_cpu"
if [[ ${#programs[@]} -lt 2 ]]; then
    echo "($wizard_program not built: only the floor was measured)"
    exit 0
fi
read -r wizard_ms wizard_rss wizard_cpu < <(summary "$work/runs-1")
printf '%-22s %5d %14s %12s %13s\n' "telvar-wizard" "$runs" "$wizard_ms" "$wizard_rss" \
    "$wizard_cpu"
awk -v w="$wizard_ms" -v f="$floor_ms" -v r="$wizard_rss" 'BEGIN {
    printf "start-up: %.2f x the floor (target at most 1.25); RSS %.1f MiB (target at most 40)\n",
        w / f, r
}'
