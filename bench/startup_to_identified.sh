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

cli="$build/cli/vadoreru-cli"
sim="$build/simulator/vadoreru-sim"
for program in "$cli" "$sim"; do
    if [[ ! -x "$program" ]]; then
        echo "startup_to_identified.sh: $program not found; build it first:" >&2
        echo "  cmake --build $build --target vadoreru-cli vadoreru-sim" >&2
        exit 2
    fi
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/vadoreru-startup.XXXXXX")
sim_pid=""
ready=""
stop_sim() {
    if [[ -n "$sim_pid" ]]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
        sim_pid=""
    fi
}
close_ready() {
    if [[ -n "$ready" ]]; then
        exec {ready}<&-
        ready=""
    fi
}
cleanup() {
    stop_sim
    close_ready
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

now_ns() { date +%s%N; }

printf '%-12s %10s %10s %6s  %s\n' family "first s" "second s" exit "vadoreru-cli's first line"
for family in "${families[@]}"; do
    link="$dir/link-$family"
    settings="$dir/settings-$family.ini"
    # The simulator prints one line once its link is in place; reading it is the wait.
    exec {ready}< <(exec "$sim" --family "$family" --link "$link" --pace 57600 \
                        2>"$dir/sim-$family.err")
    sim_pid=$!
    if ! read -r -t 10 -u "$ready" _; then
        printf '%-12s %s\n' "$family" "the simulator did not start: $(head -1 "$dir/sim-$family.err")"
        stop_sim
        close_ready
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
    close_ready
    printf '%-12s %10s %10s %6d  %s\n' "$family" "${times[0]}" "${times[1]}" "$status" \
        "$(head -1 "$dir/cli-$family-first.out")"
done
