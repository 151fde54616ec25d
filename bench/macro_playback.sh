#!/usr/bin/env bash
# Macro playback against the line rate: a vadoreru-sim Vorrin paced at 57600 baud (the fastest rate
# the toolkit's port settings offer) serves a pseudo-terminal, and `vadoreru-cli macro play` plays
# a macro of N settings (autoscan and its delays) into it. From the traffic trace, the time from the
# macro's first sentence to its last answer is compared with the line-rate floor: every byte sent
# and received in that time at 10 bits a byte. It prints the time per command and the ratio (1.00
# is the line's own speed).
#
# Usage: bench/macro_playback.sh [--build DIR] [COMMANDS]
#   --build    the build folder (default build/release)
#   COMMANDS   commands in the macro (default 200)
set -euo pipefail

source "$(dirname "$0")/sim_link.sh"
parse_build_and_count "$0" 200 "$@"
commands=$count
bench_setup macro_playback.sh "$build" macro

# The macro: autoscan on and off with its two delays, repeated to the number asked for.
macro="$dir/line.mac"
i=0
while (( i < commands )); do
    case $(( i % 4 )) in
        0) "$cli" macro add "$macro" 2 "=ON" >/dev/null ;;
        1) "$cli" macro add "$macro" 3 "=$(( 30 + i % 50 )) 30" >/dev/null ;;
        2) "$cli" macro add "$macro" 2 "=OFF" >/dev/null ;;
        3) "$cli" macro add "$macro" 3 "=60 30" >/dev/null ;;
    esac
    i=$(( i + 1 ))
done

link="$dir/link"
start_sim "$link" "$dir/sim.err" --family vorrin --pace 57600 ||
    { echo "the simulator did not start: $(head -1 "$dir/sim.err")" >&2; exit 1; }

json=$("$cli" --port "$link" --baud 57600 --trace "$dir/trace.txt" --json macro play "$macro" \
           2>"$dir/cli.err") || { echo "playback failed: $(tail -3 "$dir/cli.err")" >&2; exit 1; }
python3 - "$dir/trace.txt" "$commands" <<'PY'
import datetime, sys
# Trace lines: "YYYY-MM-DD hh:mm:ss.mmm > TEXT<TAB>HEX BYTES"; the macro starts at its first AS=.
lines = open(sys.argv[1], encoding="utf-8", errors="replace").read().splitlines()
n = int(sys.argv[2])
first = next(i for i, l in enumerate(lines) if l[24:28] == "> AS")
def at(line):
    return datetime.datetime.strptime(line[:23], "%Y-%m-%d %H:%M:%S.%f").timestamp()
played = lines[first:]
wire = sum(len(l.split("\t", 1)[1].split()) for l in played if "\t" in l)
seconds = at(played[-1]) - at(played[0])
floor = wire * 10 / 57600
print(f"{n} commands, {wire} bytes on the line; play {seconds:.3f} s "
      f"({1000 * seconds / n:.2f} ms a command); line-rate floor {floor:.3f} s; "
      f"ratio {seconds / floor:.2f}")
PY
