#!/usr/bin/env bash
# Start-up to an identified receiver over a real (pseudo-terminal) line paced at 57600 baud: for
# each family a vadoreru-sim serves the line, and the script times `vadoreru-cli identify` from
# its start to its exit (wall time), twice: the first run on fresh settings, the second with the
# family the first run found on that port kept in them. It prints a table.
#
# Usage: bench/startup_to_identified.sh [--build DIR] [FAMILY ...]
#   --build  the build folder (default build/release), built with for example
#              cmake --preset release && cmake --build build/release --target vadoreru-cli vadoreru-sim
#   FAMILY   vorrin, ostrel-mkiv, ostrel-mkv, zemba (default: all four)
set -euo pipefail

build=build/release
families=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --build=*) build="${1#--build=}"; shift ;;
        -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) families+=("$1"); shift ;;
    esac
done
(( ${#families[@]} )) || families=(vorrin ostrel-mkiv ostrel-mkv zemba)

source "$(dirname "$0")/sim_link.sh"
bench_setup startup_to_identified.sh "$build" startup

now_ns() { date +%s%N; }

printf '%-12s %10s %10s %6s  %s\n' family "first s" "second s" exit "vadoreru-cli's first line"
for family in "${families[@]}"; do
    link="$dir/link-$family"
    settings="$dir/settings-$family.ini"
    # The simulator prints one line once its link is in place; reading it is the wait.
    if ! start_sim "$link" "$dir/sim-$family.err" --family "$family" --pace 57600; then
        printf '%-12s %s\n' "$family" "the simulator did not start: $(head -1 "$dir/sim-$family.err")"
        stop_sim
        continue
    fi
    times=()
    status=0
    for run in first second; do
        start=$(now_ns)
        "$cli" --port "$link" --baud 57600 --update-rate 1000 --settings "$settings" identify \
            >"$dir/cli-$family-$run.out" 2>&1 || status=$?
        end=$(now_ns)
        times+=("$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", (e - s) / 1e9 }')")
    done
    stop_sim
    printf '%-12s %10s %10s %6d  %s\n' "$family" "${times[0]}" "${times[1]}" "$status" \
        "$(head -1 "$dir/cli-$family-first.out")"
done
