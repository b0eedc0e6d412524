#!/usr/bin/env bash
# Start-up, memory and animation cost of kelvaror against the floor: the least Qt Widgets
# program showing the same table picture in a window of the same size (bench/floor).
#
#   bench/run.sh [--quick] [--runs N] [--idle-runs N] [--window S] [--callgrind-runs N]
#                [--build-dir DIR] [--out FILE]
#
# Without --build-dir it configures and builds the bench preset's Release tree in
# build/bench. It starts its own Xvfb with openbox (scripts/lib/x_session.sh), the same for
# both programs, and
# measures:
#   - start-up: spawn to exit of the first-frame builds, which end right after their first
#     frame reaches the screen; the two programs alternate run by run, and which of them goes
#     first alternates pair by pair;
#   - peak RSS of those same runs (wait4's ru_maxrss);
#   - the shipped program left running: CPU and wake-ups (voluntary context switches) over a
#     window of S seconds with nothing shown, then again with two overlays animating and a
#     pointer (5 then 7 clicked);
#   - instructions from start to exit under callgrind, both first-frame programs.
# --quick (3 runs, 2 s windows, no callgrind) only keeps the script working; its figures
# mean nothing. Prints a Markdown table; --out writes it to FILE too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

runs=11
idle_runs=11
window=10
callgrind_runs=3
build_dir=
out=
while [ $# -gt 0 ]; do
    case $1 in
    --quick) runs=3 idle_runs=3 window=2 callgrind_runs=0 ;;
    --runs) runs=$2 && shift ;;
    --idle-runs) idle_runs=$2 && shift ;;
    --window) window=$2 && shift ;;
    --callgrind-runs) callgrind_runs=$2 && shift ;;
    --build-dir) build_dir=$2 && shift ;;
    --out) out=$2 && shift ;;
    *) echo "unknown argument $1" >&2 && exit 2 ;;
    esac
    shift
done

if [ -z "$build_dir" ]; then
    build_dir=$root/build/bench
    (cd "$root" && cmake --preset bench >/dev/null)
    cmake --build "$build_dir" -j "$(nproc)" --target kelvaror kelvaror_controls \
        kelvaror-bench-floor kelvaror-bench-firstframe kelvaror-spawn-stats >/dev/null
fi
shipped=$build_dir/app/kelvaror
floor=$build_dir/bench/floor/kelvaror-bench-floor
firstframe=$build_dir/bench/floor/kelvaror-bench-firstframe
spawn_stats=$build_dir/bench/floor/kelvaror-spawn-stats
for b in "$shipped" "$floor" "$firstframe" "$spawn_stats"; do
    [ -x "$b" ] || { echo "missing $b" >&2 && exit 2; }
done

. "$root/scripts/lib/x_session.sh"
. "$root/scripts/lib/controls.sh"
load_controls "$shipped"
work=$(mktemp -d)
add_exit_trap 'rm -rf "$work"'
start_x_session
# Both programs see the same environment; no session bus, so Qt starts no helper for it.
export DBUS_SESSION_BUS_ADDRESS=disabled:
export LC_ALL=C

# "median min max" of the numbers on stdin, one a line.
stats() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan nan nan"; exit }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print m, v[1], v[NR] }'
}
# Field $2 ("wall_us" ...) of spawn_stats' line $1.
field() { sed -n "s/.*\\b$2=\\([0-9-]*\\).*/\\1/p" <<<"$1"; }

# --- start-up and peak RSS -----------------------------------------------------------------
measure_start() { # program → appends "wall_us maxrss_kb" to $work/<name>
    local line
    line=$("$spawn_stats" "$1") || { echo "$1 failed: $line" >&2 && exit 1; }
    echo "$(field "$line" wall_us) $(field "$line" maxrss_kb)" >>"$work/$2"
}
# One pair first, not counted: it fills the page cache and the font cache for both.
"$spawn_stats" "$floor" >/dev/null
"$spawn_stats" "$firstframe" >/dev/null
for i in $(seq "$runs"); do
    if [ $((i % 2)) = 1 ]; then
        measure_start "$floor" floor
        measure_start "$firstframe" kelvaror
    else
        measure_start "$firstframe" kelvaror
        measure_start "$floor" floor
    fi
done
paste -d ' ' "$work/floor" "$work/kelvaror" >"$work/pairs" # fwall frss kwall krss
read -r f_wall f_wall_min f_wall_max < <(awk '{ print $1 / 1000 }' "$work/pairs" | stats)
read -r k_wall k_wall_min k_wall_max < <(awk '{ print $3 / 1000 }' "$work/pairs" | stats)
read -r r_wall r_wall_min r_wall_max < <(awk '{ print $3 / $1 }' "$work/pairs" | stats)
read -r f_rss f_rss_min f_rss_max < <(awk '{ print $2 / 1024 }' "$work/pairs" | stats)
read -r k_rss k_rss_min k_rss_max < <(awk '{ print $4 / 1024 }' "$work/pairs" | stats)
read -r d_rss d_rss_min d_rss_max < <(awk '{ print ($4 - $2) / 1024 }' "$work/pairs" | stats)

# --- the shipped program left running -------------------------------------------------------
# Prints "cpu_ns ticks main_voluntary all_voluntary" for process $1: CPU time of all its
# threads (schedstat, in ns, and utime+stime in clock ticks) and voluntary context switches
# of the main thread and of all threads.
counters() {
    local pid=$1 ns=0 vol=0 t v s
    for t in /proc/"$pid"/task/*; do
        # Qt's pooled threads end after a while idle: one may go between listing and reading.
        read -r s _ 2>/dev/null <"$t/schedstat" || continue
        v=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t/status" 2>/dev/null) || continue
        ns=$((ns + s))
        vol=$((vol + ${v:-0}))
    done
    local ticks main
    ticks=$(awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat")
    main=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/task/$pid/status")
    echo "$ns $ticks $main $vol"
}
# Over $2 seconds of process $1: "cpu_percent_of_one_core tick_percent main_wakeups_per_s
# all_wakeups_per_s".
observe() {
    local pid=$1 a b t0 t1
    t0=$(date +%s%N)
    a=$(counters "$pid")
    sleep "$2"
    b=$(counters "$pid")
    t1=$(date +%s%N)
    awk -v a="$a" -v b="$b" -v ns=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" 'BEGIN {
        split(a, x); split(b, y); s = ns / 1e9
        printf "%.4f %.3f %.2f %.2f\n", 100 * (y[1] - x[1]) / ns, 100 * (y[2] - x[2]) / hz / s,
            (y[3] - x[3]) / s, (y[4] - x[4]) / s }'
}
for i in $(seq "$idle_runs"); do
    "$shipped" &
    pid=$!
    x_session_pids+=("$pid")
    wid=$(wait_for_window kelvaror)
    sleep 2
    observe "$pid" "$window" >>"$work/idle"
    click_control "$wid" button5
    sleep 0.3
    click_control "$wid" button7
    sleep 1
    observe "$pid" "$window" >>"$work/busy"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
for state in idle busy; do
    for col in 1 2 3 4; do
        read -r m lo hi < <(awk -v c=$col '{ print $c }' "$work/$state" | stats)
        declare "${state}_$col=$m" "${state}_${col}_min=$lo" "${state}_${col}_max=$hi"
    done
done
if awk -v w="$busy_3" 'BEGIN { exit !(w < 5) }'; then
    echo "warning: under 5 wake-ups a second after clicking 5 and 7: did the clicks land?" >&2
fi

# --- instructions under callgrind ----------------------------------------------------------
instructions() { # program → instructions executed, start to exit
    local log=$work/callgrind.log
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>"$log" ||
        { cat "$log" >&2 && exit 1; }
    awk '/Collected :/ { print $NF }' "$log"
}
if [ "$callgrind_runs" -gt 0 ]; then
    for i in $(seq "$callgrind_runs"); do
        instructions "$floor" >>"$work/ir_floor"
        instructions "$firstframe" >>"$work/ir_kelvaror"
    done
    paste -d ' ' "$work/ir_floor" "$work/ir_kelvaror" >"$work/ir_pairs"
    read -r f_ir f_ir_min f_ir_max < <(awk '{ print $1 / 1e6 }' "$work/ir_pairs" | stats)
    read -r k_ir k_ir_min k_ir_max < <(awk '{ print $2 / 1e6 }' "$work/ir_pairs" | stats)
    read -r r_ir r_ir_min r_ir_max < <(awk '{ print $2 / $1 }' "$work/ir_pairs" | stats)
fi

# --- the table ------------------------------------------------------------------------------
qt_version=$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo unknown)
cpu=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo)
pass() { awk "BEGIN { exit !($1) }" && echo yes || echo no; }
f1() { printf '%.1f' "$1"; }
f2() { printf '%.2f' "$1"; }
f3() { printf '%.3f' "$1"; }
{
    echo "Machine: ${cpu:-unknown CPU}, nproc $(nproc), Linux $(uname -r), Qt $qt_version"
    echo "Runs: $runs start-up pairs, $idle_runs running windows of $window s," \
        "$callgrind_runs callgrind pairs; median (min–max)"
    echo
    echo "| Figure | floor | kelvaror | kelvaror vs floor, pair by pair | target | met |"
    echo "|---|---|---|---|---|---|"
    echo "| start-up, spawn to exit (ms) | $(f1 "$f_wall") ($(f1 "$f_wall_min")–$(f1 "$f_wall_max"))" \
        "| $(f1 "$k_wall") ($(f1 "$k_wall_min")–$(f1 "$k_wall_max"))" \
        "| ×$(f3 "$r_wall") ($(f3 "$r_wall_min")–$(f3 "$r_wall_max")) | ≤ ×1.15 |" \
        "$(pass "$r_wall <= 1.15") |"
    echo "| peak RSS (MiB) | $(f2 "$f_rss") ($(f2 "$f_rss_min")–$(f2 "$f_rss_max"))" \
        "| $(f2 "$k_rss") ($(f2 "$k_rss_min")–$(f2 "$k_rss_max"))" \
        "| +$(f2 "$d_rss") ($(f2 "$d_rss_min")–$(f2 "$d_rss_max")) | ≤ +3 MB |" \
        "$(pass "$d_rss * 1048576 <= 3000000") |"
    if [ "$callgrind_runs" -gt 0 ]; then
        echo "| instructions, start to exit (M) | $(f1 "$f_ir") ($(f1 "$f_ir_min")–$(f1 "$f_ir_max"))" \
            "| $(f1 "$k_ir") ($(f1 "$k_ir_min")–$(f1 "$k_ir_max"))" \
            "| ×$(f3 "$r_ir") ($(f3 "$r_ir_min")–$(f3 "$r_ir_max")) | — | — |"
    fi
    for state in idle busy; do
        if [ $state = idle ]; then
            what="nothing shown"
            cpu_target=0.01 wake_target=1
        else
            what="two notes animating + pointer"
            cpu_target=0.5 wake_target=15.4
        fi
        c=${state}_1 t=${state}_2 m=${state}_3 a=${state}_4
        cl=${c}_min ch=${c}_max tl=${t}_min th=${t}_max ml=${m}_min mh=${m}_max al=${a}_min ah=${a}_max
        echo "| $what: CPU, % of one core (schedstat) | — | $(f3 "${!c}") ($(f3 "${!cl}")–$(f3 "${!ch}"))" \
            "| — | ≤ $cpu_target | $(pass "${!c} <= $cpu_target") |"
        echo "| $what: CPU, % of one core (utime+stime ticks) | — | $(f3 "${!t}") ($(f3 "${!tl}")–$(f3 "${!th}"))" \
            "| — | — | — |"
        echo "| $what: main-thread wake-ups / s | — | $(f2 "${!m}") ($(f2 "${!ml}")–$(f2 "${!mh}"))" \
            "| — | ≤ $wake_target | $(pass "${!m} <= $wake_target") |"
        echo "| $what: all threads' wake-ups / s | — | $(f2 "${!a}") ($(f2 "${!al}")–$(f2 "${!ah}"))" \
            "| — | — | — |"
    done
} >"$work/table"
cat "$work/table"
[ -z "$out" ] || cp "$work/table" "$out"
