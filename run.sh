#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs the client against the stand-in
# server on this machine. Without a display ($DISPLAY and $WAYLAND_DISPLAY unset) the client runs
# headless for a few seconds and leaves PNG screenshots of the scenes it reached.
#
#   ./run.sh [dova arguments...]
#
# Environment: DOVA_SHOTS (screenshot folder, default build/screenshots), DOVA_RUN_SECONDS
# (headless run length, default 8), DOVA_GATE_PORT / DOVA_CONNECTOR_PORT (default: free ports).
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build -j "$(nproc)"

# The client unpacks its packaged asset set only when the installed one is older; a rebuilt set
# keeps its version number, so an installed set that differs from this build's is removed first.
installed="${XDG_DATA_HOME:-$HOME/.local/share}/dova/Android"
if [[ -f "$installed/version.txt" ]] && ! cmp -s "$installed/version.txt" build/assets/Android/version.txt; then
    echo "run.sh: the installed asset set differs from this build's; it will be unpacked again"
    rm -rf "$installed"
fi

# A loopback port nothing answers on, picked at random below the kernel's range of ephemeral
# ports (32768 and up), so that no outgoing connection holds it.
free_port() {
    local port
    while true; do
        port=$((20000 + RANDOM % 12000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return
        fi
    done
}

server_pid=
stop_server() {
    if [[ -n "$server_pid" ]] && kill -0 "$server_pid" 2>/dev/null; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
}
trap stop_server EXIT INT TERM

# Starts the stand-in and waits until its gate answers; false when it exits first.
start_server() {
    gate_port=${DOVA_GATE_PORT:-$(free_port)}
    connector_port=${DOVA_CONNECTOR_PORT:-$(free_port)}
    while [[ "$connector_port" == "$gate_port" ]]; do connector_port=$(free_port); done
    build/devserver/dova-devserver --gate-port "$gate_port" --connector-port "$connector_port" &
    server_pid=$!
    for _ in $(seq 50); do
        if (exec 3<>"/dev/tcp/127.0.0.1/$gate_port") 2>/dev/null; then return 0; fi
        if ! kill -0 "$server_pid" 2>/dev/null; then
            wait "$server_pid" 2>/dev/null || true
            return 1
        fi
        sleep 0.1
    done
    return 1
}

started=false
for _ in 1 2 3 4 5; do
    if start_server; then
        started=true
        break
    fi
    stop_server
done
if [[ "$started" != true ]]; then
    echo "run.sh: the stand-in server did not start" >&2
    exit 1
fi

gate="http://127.0.0.1:$gate_port/gate/entry"
args=(--gate "$gate")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    shots=${DOVA_SHOTS:-build/screenshots}
    rm -rf "$shots"
    args+=(--headless --screenshot "$shots" --seconds "${DOVA_RUN_SECONDS:-8}")
    echo "run.sh: no display; running headless against $gate, screenshots in $shots"
else
    echo "run.sh: running against $gate"
fi
status=0
build/app/dova "${args[@]}" "$@" || status=$?
exit "$status"
