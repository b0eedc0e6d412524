#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up, memory and animation cost of kelvaror against floors: the least Qt Widgets programs
# that show what it shows (bench/floor): the table picture alone (the floor), with the
# instructions text drawn as the message area draws it (the text floor), and with two plain
# notes animating every 65 ms (the animating floor).
#
#   bench/run.sh [--quick] [--runs N] [--idle-runs N] [--window S] [--callgrind-runs N]
#                [--build-dir DIR] [--out FILE]
#
# Without --build-dir it configures and builds the bench preset's Release tree in
# build/bench. It starts its own Xvfb with openbox (scripts/lib/x_session.sh), the same for
# every program, and, once each program's file is dropped from the page cache so that all of
# them are mapped as read from the disk, measures:
#   - start-up: spawn to exit of the first-frame builds (floor, text floor, kelvaror), which
#     end right after their first frame reaches the screen; the three run in turn, and which
#     goes first rotates round by round; kelvaror is compared with the text floor of its round.
#     A round takes a quarter of a second, but one round's ratio wanders from ×0.75 to ×1.4 on
#     a shared machine: the median of 11 rounds moved between ×1.010 and ×1.067 from run to
#     run, that of 101 between ×1.029 and ×1.047;
#   - peak RSS of those same runs (wait4's ru_maxrss);
#   - the shipped program left running: CPU and wake-ups (voluntary context switches) over a
#     window of S seconds with nothing shown, then again with two overlays animating and a
#     pointer (5 then 7 clicked), side by side with the animating floor: both on one core,
#     measured over the same seconds;
#   - instructions from start to exit under callgrind, the three first-frame programs, ended
#     at their first frame and again one second after it;
#   - instructions per animation frame under callgrind: the shipped program with 5 and 7
#     clicked and the animating floor, each counted over the same window of S seconds (a
#     frame is one repaint of the window flushed to the X server).
# --quick (3 runs, 2 s windows, no callgrind) only keeps the script working; its figures
# mean nothing. Prints a Markdown table; --out writes it to FILE too.
# shellcheck disable=SC2016,SC2154 # awk programs in single quotes; figures set by set_stats
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

runs=101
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
# Every program sees the same environment: no session bus, so Qt starts no helper for it; and
# the pixels go over the X connection rather than through shared memory, as kelvaror chooses
# for itself, so the floors pay the same transport.
export DBUS_SESSION_BUS_ADDRESS=disabled:
export QT_XCB_NO_MITSHM=1
export LC_ALL=C

# "median min max" of the numbers on stdin, one a line.
stats() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan nan nan"; exit }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print m, v[1], v[NR] }'
}
# Sets $1, $1_min and $1_max to the median, min and max of awk expression $3 over the lines
# of file $2.
set_stats() {
    local m lo hi
    read -r m lo hi < <(awk "{ print $3 }" "$2" | stats)
    declare -g "$1=$m" "${1}_min=$lo" "${1}_max=$hi"
}
# Field $2 ("wall_us" ...) of spawn_stats' line $1.
field() { sed -n "s/.*\\b$2=\\([0-9-]*\\).*/\\1/p" <<<"$1"; }

# --- start-up and peak RSS -----------------------------------------------------------------
# The three first-frame programs, each run once under spawn_stats.
spawn_floor() { "$spawn_stats" "$floor"; }
spawn_text() { "$spawn_stats" "$floor" --text; }
spawn_kelvaror() { "$spawn_stats" "$firstframe"; }
starters=(floor text kelvaror)
measure_start() { # name → appends "wall_us maxrss_kb" of one run to $work/<name>
    local line
    line=$("spawn_$1") || { echo "$1 failed: $line" >&2 && exit 1; }
    echo "$(field "$line" wall_us) $(field "$line" maxrss_kb)" >>"$work/$1"
}
# The programs' files as read back from the disk, whatever wrote them last. Freshly written (by
# the linker, by dpkg), a file sits in the page cache in large blocks, and the kernel maps the
# whole block around each page a program reads: a program that reads a few pages among 1.6 MB of
# pictures then counts hundreds of kB more than after a reboot, and by how much changes from one
# build to the next. Dropped and read again, all three map what they read, the same way every
# run. (sync first: dirty pages stay cached.)
sync
for b in "$shipped" "$floor" "$firstframe"; do
    dd if="$b" iflag=nocache count=0 status=none
done
# One round first, not counted: it fills the page cache and the font cache for all three.
for s in "${starters[@]}"; do
    "spawn_$s" >/dev/null
done
for i in $(seq "$runs"); do
    for k in 0 1 2; do
        measure_start "${starters[$(((i + k) % 3))]}"
    done
done
# fwall frss twall trss kwall krss, one line per round
paste -d ' ' "$work/floor" "$work/text" "$work/kelvaror" >"$work/rounds"
set_stats f_wall "$work/rounds" '$1 / 1000'
set_stats t_wall "$work/rounds" '$3 / 1000'
set_stats k_wall "$work/rounds" '$5 / 1000'
set_stats r_wall "$work/rounds" '$5 / $3'
set_stats f_rss "$work/rounds" '$2 / 1024'
set_stats t_rss "$work/rounds" '$4 / 1024'
set_stats k_rss "$work/rounds" '$6 / 1024'
set_stats d_rss "$work/rounds" '($6 - $4) / 1024'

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
# Over $1 seconds, for each process $2...: "cpu_percent_of_one_core tick_percent
# main_wakeups_per_s all_wakeups_per_s", a line each in the order given, in which the processes'
# counters are read at both ends of the window.
observe() {
    local seconds=$1 pid t0 t1 i
    local -a before=() after=()
    shift
    t0=$(date +%s%N)
    for pid; do before+=("$(counters "$pid")"); done
    sleep "$seconds"
    for pid; do after+=("$(counters "$pid")"); done
    t1=$(date +%s%N)
    for i in "${!before[@]}"; do
        awk -v a="${before[i]}" -v b="${after[i]}" -v ns=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" '
            BEGIN { split(a, x); split(b, y); s = ns / 1e9
            printf "%.4f %.3f %.2f %.2f\n", 100 * (y[1] - x[1]) / ns, 100 * (y[2] - x[2]) / hz / s,
                (y[3] - x[3]) / s, (y[4] - x[4]) / s }'
    done
}
# Both animating programs run on the same core: the one the other programs on the machine are
# least likely to share with them is not known, but whatever shares it, shares it with both.
# The last this script may run on (a container may be given cores other than 0 to n-1).
core=$(awk '/^Cpus_allowed_list/ { n = split($2, c, /[,-]/); print c[n] }' /proc/self/status)
# One round: kelvaror alone with nothing shown; then, 5 and 7 clicked, kelvaror and the
# animating floor side by side, windows apart, over the same window of time. Measured one after
# the other, the two figures of a round met different loads on the shared machine and their
# ratio wandered from ×0.67 to ×1.5 within a run; measured at once, both meet the same.
watch_round() {
    local kpid fpid kwid fwid pair k f
    taskset -c "$core" "$shipped" &
    kpid=$!
    x_session_pids+=("$kpid")
    kwid=$(wait_for_window kelvaror)
    sleep 2
    observe "$window" "$kpid" >>"$work/idle"
    click_control "$kwid" button5
    sleep 0.3
    click_control "$kwid" button7
    taskset -c "$core" "$floor" --notes &
    fpid=$!
    x_session_pids+=("$fpid")
    fwid=$(wait_for_window kelvaror-floor) || exit 1
    # Below kelvaror's window: neither covers the other, so each repaints only its notes.
    xdotool windowmove "$fwid" 256 640
    sleep 2
    # Which is read first alternates ($1), so that neither always gets the few microseconds
    # between the two readings.
    if [ "$1" = 0 ]; then
        pair=$(observe "$window" "$kpid" "$fpid") k=1 f=2
    else
        pair=$(observe "$window" "$fpid" "$kpid") k=2 f=1
    fi
    sed -n ${k}p <<<"$pair" >>"$work/busy"
    sed -n ${f}p <<<"$pair" >>"$work/floor_busy"
    kill "$kpid" "$fpid"
    wait "$kpid" 2>/dev/null || true
    wait "$fpid" 2>/dev/null || true
}
for i in $(seq "$idle_runs"); do
    watch_round $((i % 2))
done
for state in idle busy floor_busy; do
    for col in 1 2 3 4; do
        set_stats "${state}_$col" "$work/$state" "\$$col"
    done
done
# kelvaror's CPU over the animating floor's, round by round (schedstat).
paste -d ' ' "$work/busy" "$work/floor_busy" >"$work/busy_rounds"
set_stats r_cpu "$work/busy_rounds" '($5 > 0 ? $1 / $5 : "nan")'
# The same per main-thread wake-up (one a frame), in µs: the two clocks need not tick equally
# often. kelvaror's is precise, every 65 ms; the floor's QTimer is coarse, as Qt makes timers
# by default, which Qt keeps within 5 % of its interval (here it ticks every 64 ms).
set_stats k_wake_us "$work/busy_rounds" '($3 > 0 ? $1 * 1e4 / $3 : "nan")'
set_stats f_wake_us "$work/busy_rounds" '($7 > 0 ? $5 * 1e4 / $7 : "nan")'
set_stats r_wake "$work/busy_rounds" '($3 > 0 && $5 > 0 ? ($1 / $3) / ($5 / $7) : "nan")'

if awk -v w="$busy_3" 'BEGIN { exit !(w < 5) }'; then
    echo "warning: under 5 wake-ups a second after clicking 5 and 7: did the clicks land?" >&2
fi

# --- instructions under callgrind ----------------------------------------------------------
instructions() { # program [argument...] → instructions executed, start to exit
    local log=$work/callgrind.log
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>"$log" ||
        { cat "$log" >&2 && exit 1; }
    awk '/Collected :/ { print $NF }' "$log"
}
# Calls of QWidgetRepaintManager::paintAndFlush (one a frame) in callgrind output $1, whose
# names may be compressed ("(12) name" defines 12, "(12)" refers to it).
repaints() {
    awk 'function name(s,   id, rest) {
             if (!match(s, /^\([0-9]+\)/)) return s
             id = substr(s, 2, RLENGTH - 2)
             rest = substr(s, RLENGTH + 2)
             if (rest != "") names[id] = rest
             return names[id]
         }
         /^fn=/ { name(substr($0, 4)); next }
         /^cfn=/ { callee = name(substr($0, 5)); next }
         /^calls=/ && callee ~ /QWidgetRepaintManager::paintAndFlush\(\)/ {
             split(substr($0, 7), c, " "); n += c[1] }
         END { print n + 0 }' "$1"
}
# name title program [argument...] → "instructions frames" of the program under callgrind over
# $window seconds once it animates: prepare_<name> (window id) sets it going.
prepare_kelvaror() {
    click_control "$1" button5
    sleep 1
    click_control "$1" button7
    sleep 2
}
prepare_floor() { sleep 2; }
frame_instructions() {
    local name=$1 title=$2 out=$work/frames.out pid wid
    shift 2
    rm -f "$out"*
    valgrind --tool=callgrind --callgrind-out-file="$out" "$@" 2>"$work/callgrind.log" &
    pid=$!
    x_session_pids+=("$pid")
    wid=$(wait_for_window "$title" 120)
    sleep 2
    "prepare_$name" "$wid"
    callgrind_control -z "$pid" >/dev/null
    sleep "$window"
    callgrind_control -d "$pid" >/dev/null
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    # The dump asked for is the first numbered one; the program's own at exit is $out.
    echo "$(awk '/^summary:/ { print $2 }' "$out.1") $(repaints "$out.1")"
}
# Then the same programs left one second after their first frame: work put off past the first
# frame shows up there.
later=(--after-first-frame 1000)
if [ "$callgrind_runs" -gt 0 ]; then
    for i in $(seq "$callgrind_runs"); do
        instructions "$floor" >>"$work/ir_floor"
        instructions "$floor" --text >>"$work/ir_text"
        instructions "$firstframe" >>"$work/ir_kelvaror"
        instructions "$floor" "${later[@]}" >>"$work/ir1_floor"
        instructions "$floor" --text "${later[@]}" >>"$work/ir1_text"
        instructions "$firstframe" "${later[@]}" >>"$work/ir1_kelvaror"
    done
    for i in $(seq "$callgrind_runs"); do
        frame_instructions kelvaror kelvaror "$shipped" >>"$work/frame_kelvaror"
        frame_instructions floor kelvaror-floor "$floor" --notes >>"$work/frame_floor"
    done
    paste -d ' ' "$work/frame_kelvaror" "$work/frame_floor" >"$work/frame_rounds"
    set_stats k_frame "$work/frame_rounds" '$1 / $2 / 1000'
    set_stats a_frame "$work/frame_rounds" '$3 / $4 / 1000'
    set_stats r_frame "$work/frame_rounds" '($1 / $2) / ($3 / $4)'
    for ir in ir ir1; do
        paste -d ' ' "$work/${ir}_floor" "$work/${ir}_text" "$work/${ir}_kelvaror" >"$work/${ir}_rounds"
        set_stats "f_$ir" "$work/${ir}_rounds" '$1 / 1e6'
        set_stats "t_$ir" "$work/${ir}_rounds" '$2 / 1e6'
        set_stats "k_$ir" "$work/${ir}_rounds" '$3 / 1e6'
        set_stats "r_$ir" "$work/${ir}_rounds" '$3 / $2'
    done
fi

# --- the table ------------------------------------------------------------------------------
qt_version=$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo unknown)
cpu=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo)
pass() { awk "BEGIN { exit !($1) }" && echo yes || echo missed; }
f1() { printf '%.1f' "$1"; }
f2() { printf '%.2f' "$1"; }
f3() { printf '%.3f' "$1"; }
{
    echo "Machine: ${cpu:-unknown CPU}, nproc $(nproc), Linux $(uname -r), Qt $qt_version"
    echo "Runs: $runs start-up rounds, $idle_runs running rounds of $window s," \
        "$callgrind_runs callgrind rounds; median (min–max)"
    echo
    echo "| Figure | floor | text floor | animating floor | kelvaror | kelvaror vs its floor, round by round | target | met |"
    echo "|---|---|---|---|---|---|---|---|"
    range() { echo "$($1 "$2") ($($1 "$3")–$($1 "$4"))"; }
    echo "| start-up, spawn to exit (ms) | $(range f1 "$f_wall" "$f_wall_min" "$f_wall_max")" \
        "| $(range f1 "$t_wall" "$t_wall_min" "$t_wall_max") | —" \
        "| $(range f1 "$k_wall" "$k_wall_min" "$k_wall_max")" \
        "| ×$(range f3 "$r_wall" "$r_wall_min" "$r_wall_max") of the text floor | ≤ ×1.05 |" \
        "$(pass "$r_wall <= 1.05") |"
    echo "| peak RSS (MiB) | $(range f2 "$f_rss" "$f_rss_min" "$f_rss_max")" \
        "| $(range f2 "$t_rss" "$t_rss_min" "$t_rss_max") | —" \
        "| $(range f2 "$k_rss" "$k_rss_min" "$k_rss_max")" \
        "| +$(range f2 "$d_rss" "$d_rss_min" "$d_rss_max") over the text floor | ≤ +0.75 MiB |" \
        "$(pass "$d_rss <= 0.75") |"
    if [ "$callgrind_runs" -gt 0 ]; then
        for ir in ir ir1; do
            f=f_$ir t=t_$ir k=k_$ir r=r_$ir
            fl=${f}_min fh=${f}_max tl=${t}_min th=${t}_max kl=${k}_min kh=${k}_max
            rl=${r}_min rh=${r}_max
            if [ $ir = ir ]; then
                what="instructions, start to exit after the first frame (M)"
                ir_target="≤ ×1.15" ir_met=$(pass "${!r} <= 1.15")
            else
                what="instructions, start to exit one second after the first frame (M)"
                ir_target="—" ir_met="—"
            fi
            echo "| $what | $(range f1 "${!f}" "${!fl}" "${!fh}")" \
                "| $(range f1 "${!t}" "${!tl}" "${!th}") | —" \
                "| $(range f1 "${!k}" "${!kl}" "${!kh}")" \
                "| ×$(range f3 "${!r}" "${!rl}" "${!rh}") of the text floor | $ir_target | $ir_met |"
        done
        echo "| two notes animating + pointer: instructions per frame (k) | — | —" \
            "| $(range f1 "$a_frame" "$a_frame_min" "$a_frame_max")" \
            "| $(range f1 "$k_frame" "$k_frame_min" "$k_frame_max")" \
            "| ×$(range f3 "$r_frame" "$r_frame_min" "$r_frame_max") of the animating floor | — | — |"
    fi
    for state in idle busy; do
        c=${state}_1 t=${state}_2 m=${state}_3 a=${state}_4
        cl=${c}_min ch=${c}_max tl=${t}_min th=${t}_max ml=${m}_min mh=${m}_max al=${a}_min ah=${a}_max
        if [ $state = idle ]; then
            what="nothing shown"
            floor_cpu="—" floor_ticks="—" floor_main="—" floor_all="—"
            cpu_vs="—" cpu_target="≤ 0.01 %" cpu_met=$(pass "${!c} <= 0.01")
        else
            what="two notes animating + pointer"
            floor_cpu=$(range f3 "$floor_busy_1" "$floor_busy_1_min" "$floor_busy_1_max")
            floor_ticks=$(range f3 "$floor_busy_2" "$floor_busy_2_min" "$floor_busy_2_max")
            floor_main=$(range f2 "$floor_busy_3" "$floor_busy_3_min" "$floor_busy_3_max")
            floor_all=$(range f2 "$floor_busy_4" "$floor_busy_4_min" "$floor_busy_4_max")
            cpu_vs="×$(range f3 "$r_cpu" "$r_cpu_min" "$r_cpu_max") of the animating floor"
            cpu_target="≤ ×1.0" cpu_met=$(pass "$r_cpu <= 1.0")
        fi
        wake_target=$([ $state = idle ] && echo 1 || echo 15.4)
        echo "| $what: CPU, % of one core (schedstat) | — | — | $floor_cpu" \
            "| $(range f3 "${!c}" "${!cl}" "${!ch}") | $cpu_vs | $cpu_target | $cpu_met |"
        [ $state = idle ] ||
            echo "| $what: CPU per main-thread wake-up (µs, schedstat) | — | —" \
                "| $(range f1 "$f_wake_us" "$f_wake_us_min" "$f_wake_us_max")" \
                "| $(range f1 "$k_wake_us" "$k_wake_us_min" "$k_wake_us_max")" \
                "| ×$(range f3 "$r_wake" "$r_wake_min" "$r_wake_max") of the animating floor | — | — |"
        echo "| $what: CPU, % of one core (utime+stime ticks) | — | — | $floor_ticks" \
            "| $(range f3 "${!t}" "${!tl}" "${!th}") | — | — | — |"
        echo "| $what: main-thread wake-ups / s | — | — | $floor_main" \
            "| $(range f2 "${!m}" "${!ml}" "${!mh}") | — | ≤ $wake_target |" \
            "$(pass "${!m} <= $wake_target") |"
        echo "| $what: all threads' wake-ups / s | — | — | $floor_all" \
            "| $(range f2 "${!a}" "${!al}" "${!ah}") | — | — | — |"
    done
} >"$work/table"
cat "$work/table"
[ -z "$out" ] || cp "$work/table" "$out"
