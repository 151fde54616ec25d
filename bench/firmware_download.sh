#!/usr/bin/env bash
# Download speed against the line rate: a vadoreru-sim Vorrin paced at 57600 baud (the fastest
# rate the toolkit's port settings offer) serves a
# pseudo-terminal, and `vadoreru-cli firmware download` sends a software file of N records into
# it. The time of the transfer itself (the "seconds" of its JSON report: from the first line to
# the last answer) is compared with the line-rate floor, the file's bytes at 10 bits a byte plus
# the commands around the lines. It prints the ratio (1.00 is the line's own speed).
#
# Usage: bench/firmware_download.sh [--build DIR] [RECORDS]
#   --build   the build folder (default build/release)
#   RECORDS   data records of 16 bytes in the file (default 20000, about 900 KB)
set -euo pipefail

source "$(dirname "$0")/sim_link.sh"
parse_build_and_count "$0" 20000 "$@"
records=$count
bench_setup firmware_download.sh "$build" download

# A valid Intel-hex file: records of 16 bytes, then the end record, CR LF line ends.
file="$dir/02140003.h86"
awk -v n="$records" 'BEGIN {
    for (r = 0; r < n; r++) {
        a = (r * 16) % 65536; sum = 16 + int(a / 256) + a % 256; line = sprintf(":10%04X00", a)
        for (i = 0; i < 16; i++) { b = (r * 7 + i * 13) % 256; sum += b; line = line sprintf("%02X", b) }
        printf "%s%02X\r\n", line, (256 - sum % 256) % 256
    }
    printf ":00000001FF\r\n"
}' >"$file"
bytes=$(stat -c %s "$file")

link="$dir/link"
start_sim "$link" "$dir/sim.err" --family vorrin --pace 57600 ||
    { echo "the simulator did not start: $(head -1 "$dir/sim.err")" >&2; exit 1; }

json=$("$cli" --port "$link" --baud 57600 --json firmware download "$file" --no-switch \
           --answer yes 2>"$dir/cli.err") || { echo "download failed: $(tail -3 "$dir/cli.err")" >&2; exit 1; }
seconds=$(sed -n 's/.*"seconds":\([0-9.e+-]*\).*/\1/p' <<<"$json")
awk -v b="$bytes" -v s="$seconds" 'BEGIN {
    floor = b * 10 / 57600
    printf "file %d bytes; transfer %.3f s; line-rate floor %.3f s; ratio %.3f\n", b, s, floor, s / floor
    if (s < floor) print "(below the floor: the simulator did not hold the PC'"'"'s bytes to the line rate)"
}'
