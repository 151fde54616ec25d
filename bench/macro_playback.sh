#!/usr/bin/env bash
# Macro playback against the line rate: a vadoreru-sim Vorrin paced at 115200 baud serves a
# pseudo-terminal, and `vadoreru-cli macro play` plays a macro of N commands (settings a production
# line sends: autoscan, its delay, the mask angle in maintenance groups) into it. The wall time of
# the play is compared with the line-rate floor: every sentence sent and every answer received at
# 10 bits a byte. It prints the time per command and the ratio (1.00 is the line's own speed).
#
# Usage: bench/macro_playback.sh [--build DIR] [COMMANDS]
#   --build    the build folder (default build/release)
#   COMMANDS   commands in the macro (default 200)
set -euo pipefail

build=build/release
commands=200
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --build=*) build="${1#--build=}"; shift ;;
        -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) commands="$1"; shift ;;
    esac
done

cli="$build/cli/vadoreru-cli"
sim="$build/simulator/vadoreru-sim"
for program in "$cli" "$sim"; do
    if [[ ! -x "$program" ]]; then
        echo "macro_playback.sh: $program not found; build it first:" >&2
        echo "  cmake --build $build --target vadoreru-cli vadoreru-sim" >&2
        exit 2
    fi
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/vadoreru-macro.XXXXXX")
sim_pid=""
ready=""
cleanup() {
    if [[ -n "$sim_pid" ]]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    if [[ -n "$ready" ]]; then exec {ready}<&-; fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The macro: groups of four (a setting, its neighbour, a maintenance group's password and the
# maintenance switch are the shapes recorded macros hold), cut to the number asked for.
macro="$dir/line.mac"
i=0
while (( i < commands )); do
    case $(( i % 4 )) in
        0) "$cli" macro add "$macro" 2 "=ON" >/dev/null ;;
        1) "$cli" macro add "$macro" 3 "=$(( 5 + i % 50 ))" >/dev/null ;;
        2) "$cli" macro add "$macro" 2 "=OFF" >/dev/null ;;
        3) "$cli" macro add "$macro" 3 "=10" >/dev/null ;;
    esac
    i=$(( i + 1 ))
done

link="$dir/link"
exec {ready}< <(exec "$sim" --family vorrin --link "$link" --pace 115200 2>"$dir/sim.err")
sim_pid=$!
read -r -t 10 -u "$ready" _ || { echo "the simulator did not start: $(head -1 "$dir/sim.err")" >&2; exit 1; }

start=$(date +%s.%N)
json=$("$cli" --port "$link" --baud 115200 --json macro play "$macro" 2>"$dir/cli.err") ||
    { echo "playback failed: $(tail -3 "$dir/cli.err")" >&2; exit 1; }
end=$(date +%s.%N)
# Bytes on the line: each sentence (mnemonic, payload, CR) and each answer (text, CR LF).
wire=$(python3 -c '
import json, sys
names = {2: "AS", 3: "ASDELAY"}
report = json.loads(sys.stdin.read())
total = 0
for c in report["commands"]:
    total += len(names.get(c["code"], "")) + len(c["payload"]) + 1 + len(c["reply"]) + 2
print(total)' <<<"$json")
awk -v n="$commands" -v b="$wire" -v s0="$start" -v s1="$end" 'BEGIN {
    s = s1 - s0; floor = b * 10 / 115200
    printf "%d commands, %d bytes on the line; play %.3f s (%.1f ms a command, start-up and identification included); line-rate floor %.3f s; ratio %.2f\n", n, b, s, 1000 * s / n, floor, s / floor
}'
