#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Soak: the real program under a private Xvfb with openbox for a long while, its notes
# animating and a pointer clicking numbers and reset every few seconds, with the resident
# set size sampled once a second. A player leaves the window open all evening, so memory
# must stay flat once start-up is over.
#
#   bench/soak.sh [binary] [minutes]      (defaults: build/bench/app/kelvaror, 30)
#
# Build a Release binary and the control map the clicks need first:
#   cmake --preset bench && cmake --build --preset bench
#
# Reports the growth as the median RSS of the last minute minus that of the first minute
# after a warm-up (SOAK_WARMUP_S, 30 s). Exits 1 when the growth exceeds SOAK_LIMIT_KB
# (256), the program dies, or it does not end with 0 on a window-manager close request.
# SOAK_SAMPLES names a file to keep the samples in ("seconds rss_kb" per line).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/bench/app/kelvaror}
minutes=${2:-30}
warmup=${SOAK_WARMUP_S:-30}
limit_kb=${SOAK_LIMIT_KB:-256}
samples=${SOAK_SAMPLES:-$(mktemp)}
duration=$((minutes * 60))
[ -x "$binary" ] || { echo "no binary at $binary" >&2; exit 2; }
[ "$duration" -ge $((warmup + 120)) ] || { echo "need at least $((warmup + 120)) s" >&2; exit 2; }

. "$root/scripts/lib/kelvaror_session.sh"
open_session "$binary"
start_kelvaror "$binary" || fail "no window"

# Pairs that give every advice: low, high, spin again (mixed and two evens), a shortcut
# followed by a number that no longer takes a note, and zero with its pause.
cycles=("5 7" "9 13" "3 26" "20 22" "30 7" "5 0")

clicker() {
    local i=0 a b
    while :; do
        read -r a b <<<"${cycles[i % ${#cycles[@]}]}"
        click_control "$wid" Tastoreset
        sleep 1
        click_control "$wid" "button$a"
        sleep 1
        click_control "$wid" "button$b"
        # Notes stay up most of the time, so the animation runs for most of the soak.
        sleep 7
        i=$((i + 1))
    done
}
clicker >/dev/null 2>&1 &
clicker_pid=$!
x_session_pids=("$clicker_pid" "${x_session_pids[@]}")

: >"$samples"
start=$(date +%s)
for ((t = 0; t < duration; t++)); do
    running_child "$pid" || { echo "FAIL: the program died after $t s" >&2; exit 1; }
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    echo "$(($(date +%s) - start)) $rss" >>"$samples"
    sleep 1
done
kill "$clicker_pid" 2>/dev/null || true
wait "$clicker_pid" 2>/dev/null || true

wmctrl -i -c "$wid"
wait_exit "$pid" 30

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
first=$(awk -v a="$warmup" -v b="$((warmup + 60))" '$1 >= a && $1 < b { print $2 }' "$samples" | median)
last_from=$(($(tail -n 1 "$samples" | cut -d' ' -f1) - 60))
last=$(awk -v a="$last_from" '$1 > a { print $2 }' "$samples" | median)
peak=$(awk '{ print $2 }' "$samples" | sort -n | tail -n 1)
growth=$((last - first))
echo "soak: ${minutes} min, $(wc -l <"$samples") samples in $samples"
echo "soak: RSS first minute after ${warmup} s warm-up ${first} KB, last minute ${last} KB," \
    "peak ${peak} KB, growth ${growth} KB (limit ${limit_kb} KB)"
[ "$status" = 0 ] || { echo "FAIL: exit code $status after close" >&2; exit 1; }
[ "$growth" -le "$limit_kb" ] || { echo "FAIL: RSS grew by ${growth} KB" >&2; exit 1; }
echo "soak: ok"
