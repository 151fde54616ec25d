# Shared by the benchmark scripts that talk to vadoreru-sim over a pseudo-terminal; sourced, not
# run. It sets `dir` (a fresh folder, removed at exit), `cli` and `sim`, and offers start_sim and
# stop_sim.

# parse_build_and_count SCRIPT DEFAULT ARGS...: reads [--build DIR] [COUNT] (and --help, which
# prints the script's header) into `build` and `count`.
parse_build_and_count() {
    local script=$1
    build=build/release
    count=$2
    shift 2
    while [[ $# -gt 0 ]]; do
        case "$1" in
            --build) build="$2"; shift 2 ;;
            --build=*) build="${1#--build=}"; shift ;;
            -h|--help) sed -n '2,11p' "$script" | sed 's/^# \{0,1\}//'; exit 0 ;;
            *) count="$1"; shift ;;
        esac
    done
}

# bench_setup SCRIPT BUILD NAME: checks the programs, makes the folder and the exit trap.
bench_setup() {
    local script=$1 build=$2 name=$3
    cli="$build/cli/vadoreru-cli"
    sim="$build/simulator/vadoreru-sim"
    for program in "$cli" "$sim"; do
        if [[ ! -x "$program" ]]; then
            echo "$script: $program not found; build it first:" >&2
            echo "  cmake --build $build --target vadoreru-cli vadoreru-sim" >&2
            exit 2
        fi
    done
    dir=$(mktemp -d "${TMPDIR:-/tmp}/vadoreru-$name.XXXXXX")
    sim_pid=""
    ready=""
    trap bench_cleanup EXIT
    trap 'exit 130' INT TERM
}

# start_sim LINK ERRFILE SIM-ARGS...: starts the simulator serving LINK and waits (10 s at most)
# for the line it prints once the link is in place. False when it did not start.
start_sim() {
    local link=$1 err=$2
    shift 2
    exec {ready}< <(exec "$sim" --link "$link" "$@" 2>"$err")
    sim_pid=$!
    read -r -t 10 -u "$ready" _
}

stop_sim() {
    if [[ -n "$sim_pid" ]]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
        sim_pid=""
    fi
    if [[ -n "$ready" ]]; then
        exec {ready}<&-
        ready=""
    fi
}

bench_cleanup() {
    stop_sim
    rm -rf "$dir"
}
