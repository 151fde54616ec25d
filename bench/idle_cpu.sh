#!/usr/bin/env bash
# Idle CPU of the two programs: each runs against a simulated Vorrin for N seconds while nobody
# touches it, and the script prints the process's CPU time (user + system, from /proc/PID/stat)
# over the wall time, for the whole run and for the run after its first 5 seconds (start-up).
#
# Usage: bench/idle_cpu.sh [SECONDS] [--build DIR]
#   SECONDS  how long each program runs (default 60); both run at the same time
#   --build  the build folder (default build/release), built with for example
#              cmake --preset release && cmake --build build/release --target vadoreru vadoreru-cli
set -euo pipefail

seconds=60
build=build/release
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --build=*) build="${1#--build=}"; shift ;;
        -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) seconds="$1"; shift ;;
    esac
done
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || (( seconds < 6 )); then
    echo "idle_cpu.sh: SECONDS must be a whole number of at least 6" >&2
    exit 2
fi

cli="$build/cli/vadoreru-cli"
app="$build/app/vadoreru"
for program in "$cli" "$app"; do
    if [[ ! -x "$program" ]]; then
        echo "idle_cpu.sh: $program not found; build it first:" >&2
        echo "  cmake --build $build --target vadoreru vadoreru-cli" >&2
        exit 2
    fi
done

ticks=$(getconf CLK_TCK)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# CPU ticks (utime + stime) of a process; the command name may hold spaces, so the fields are
# counted from after its closing parenthesis.
cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat")
    stat=${stat##*) }
    read -r -a fields <<<"$stat"
    echo $(( fields[11] + fields[12] ))
}
now_ns() { date +%s%N; }

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    export QT_QPA_PLATFORM=offscreen
fi

"$cli" --simulate vorrin status --follow >/dev/null 2>&1 &
pids+=($!)
"$app" --simulate vorrin >/dev/null 2>&1 &
pids+=($!)
start=$(now_ns)
names=("vadoreru-cli --simulate vorrin status --follow" "vadoreru --simulate vorrin")

sleep 5
mid=$(now_ns)
mid_ticks=()
for pid in "${pids[@]}"; do mid_ticks+=("$(cpu_ticks "$pid")"); done

sleep $(( seconds - 5 ))
end=$(now_ns)

printf '%-48s %10s %10s %12s %14s\n' program "wall s" "cpu s" "cpu/wall" "cpu/wall >5s"
for i in "${!pids[@]}"; do
    pid=${pids[$i]}
    if [[ ! -r /proc/$pid/stat ]]; then
        printf '%-48s %s\n' "${names[$i]}" "ended early (see its own output when run by hand)"
        continue
    fi
    total=$(cpu_ticks "$pid")
    awk -v name="${names[$i]}" -v t="$total" -v m="${mid_ticks[$i]}" -v hz="$ticks" \
        -v s="$start" -v mi="$mid" -v e="$end" 'BEGIN {
            wall = (e - s) / 1e9; late = (e - mi) / 1e9
            printf "%-48s %10.1f %10.2f %11.4f%% %13.4f%%\n", name, wall, t / hz,
                   100 * (t / hz) / wall, 100 * ((t - m) / hz) / late }'
done
