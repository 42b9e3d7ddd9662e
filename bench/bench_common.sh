# Shared by the bench scripts that run simulated modems and servers of their own: a work folder
# removed at exit with every process started in it, and the waits for those processes to be up.
# Source it after `set -euo pipefail`; it sets $work and $pids.

work=$(mktemp -d)
pids=()
bench_cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap bench_cleanup EXIT

# Waits up to 5 s for the path $1 to exist; says $2 failed to start and exits when it does not.
await_path() {
    for _ in $(seq 50); do
        [[ -e $1 ]] && return 0
        sleep 0.1
    done
    echo "$(basename "$0"): $2 did not start" >&2
    exit 1
}

# Whether something listens on 127.0.0.1:$1, from the kernel's table (connecting would make
# ser2net open the modem's device).
listening() {
    grep -q " 0100007F:$(printf %04X "$1") 00000000:0000 0A " /proc/net/tcp
}

# Waits up to 5 s for a listener on 127.0.0.1:$1; exits when none comes.
await_listening() {
    for _ in $(seq 50); do
        listening "$1" && return 0
        sleep 0.1
    done
    echo "$(basename "$0"): nothing listens on 127.0.0.1:$1" >&2
    exit 1
}

# A loopback port nothing listens on, and none of the ports named in $1 (space-separated).
free_port() {
    local port=$((20000 + RANDOM % 30000))
    while listening "$port" || [[ " ${1:-} " == *" $port "* ]]; do
        port=$((20000 + RANDOM % 30000))
    done
    echo "$port"
}
