#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program under a real X server: frame placement, clicks through the pointer,
# what the screen shows, and a close request from the window manager.
#   tests/e2e/window_e2e.sh <binary> <window icon sizes, as "16 32 ...">
set -euo pipefail
binary=$1
icon_sizes=$2
here=$(dirname "$0")
. "$here/../../scripts/lib/kelvaror_session.sh"
. "$here/screen_state.sh"
open_session "$binary"
start_kelvaror "$binary"

# The client area and the frame's outer corner where the window description puts them.
read -r want_x want_y want_width want_height < <(rect_of kelvaror)
info=$(xwininfo -id "$wid")
X=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
Y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
WIDTH=$(awk '/Width:/ { print $2 }' <<<"$info")
HEIGHT=$(awk '/Height:/ { print $2 }' <<<"$info")
[ "$WIDTH" = "$want_width" ] && [ "$HEIGHT" = "$want_height" ] ||
    fail "client area ${WIDTH}x${HEIGHT}"
frame=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //')
IFS=', ' read -r left _ top _ <<<"$frame"
[ $((X - left)) = "$want_x" ] && [ $((Y - top)) = "$want_y" ] ||
    fail "frame at $((X - left)),$((Y - top))"

# The title bar and the task bar get the application icon in every size the window hands over.
icons=$(xprop -len 1000000 -id "$wid" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/,//g' |
    awk '{ for (i = 1; i < NF; i += 2 + $i * $(i + 1)) print $i "x" $(i + 1) }' | sort -n | xargs)
want_icons=$(for size in $icon_sizes; do echo "${size}x${size}"; done | sort -n | xargs)
[ -n "$want_icons" ] && [ "$icons" = "$want_icons" ] || fail "window icons: $icons, not $want_icons"

# What the screen shows at start where the hands and piles show (a pixel each: the hands lie
# over the notes) and over the note of 5. Every click below is followed by waiting for what it
# draws, however long a busy machine takes; the checks of what must not show come after.
remember_start @Tmanoqui1 @Tsoldi1 @Tmanoqui2 @Tsoldi2 dollaro5

# The low hand and pile appear at the right-hand foot of the table once 5 and 7 are selected.
click_control "$wid" button5
wait_until "the note over 5" drawn dollaro5
click_control "$wid" button7
wait_until "the low hand after 5 and 7" drawn @Tmanoqui1
wait_until "the low pile after 5 and 7" drawn @Tsoldi1
drawn @Tmanoqui2 && fail "the high hand shows with the low advice"

# A shortcut number after a reset moves the advice to the left-hand side.
click_control "$wid" Tastoreset
wait_until "the low hand gone after the reset" undrawn @Tmanoqui1
click_control "$wid" button30
wait_until "the high hand after 30" drawn @Tmanoqui2
wait_until "the high pile after 30" drawn @Tsoldi2
drawn @Tmanoqui1 && fail "the low hand stayed after the reset"
drawn @Tsoldi1 && fail "the low pile stayed after the reset"
click_control "$wid" Tastoreset
wait_until "the high hand gone after the reset" undrawn @Tmanoqui2
click_control "$wid" button5 # again, for the animation check
wait_until "the note over 5 after the reset" drawn dollaro5

# A shown note animates: a later look at its rectangle differs from the first.
first_frame=$(look dollaro5)
wait_until "the note over 5 animating" looks_other "$first_frame" dollaro5

# The zero pause, on the program's real clock (the one check of it in real time; the unit test
# steps it): zero, then 5 during the pause. The zero message stays on screen for the whole
# pause, also after the window was covered and uncovered; the click on 5 is taken only after
# the reset: its note never shows beside the zero message. The client area is sampled all
# along and the shots judged afterwards, each by when it was taken. Clicking 5 and uncovering
# the window while the pause holds is up to the machine: their times are reported, and an
# attempt that was too late for them is made again, three times at most.
pause_attempt() {
    local attempt=$1 before_message before_note times=$shots/pause-$1.times sampler
    click_control "$wid" Tastoreset
    wait_until "the note over 5 gone after the reset" undrawn dollaro5
    read -r before_message before_note < <(look messaggi dollaro5)
    # The sampler is running before the click: a loaded machine can take a second to start it.
    screen_sampler 5000 "$shots/pause-$attempt" messaggi dollaro5 >"$times" &
    sampler=$!
    x_session_pids+=("$sampler")
    sampling() { [ "$(wc -l <"$times")" -ge 2 ] || ! running_child "$sampler"; }
    wait_until "the screen sampler's first shot" sampling
    running_child "$sampler" || fail "the screen sampler ended before its first shot"
    zero_at=$(now_ms)
    click_control "$wid" button0
    # Sent right after the click on 0, the click on 5 reaches the program after it, in the
    # pause unless the machine takes the whole pause to send it.
    click_control "$wid" button5
    five_at=$(($(now_ms) - zero_at))
    # The zero message on screen, or the sampling over without it.
    zero_shown() {
        awk -v before="$before_message" '$1 != "begin" && $4 != before { found = 1 } END { exit !found }' \
            "$times" || ! running_child "$sampler"
    }
    wait_until "the zero message" zero_shown
    # Covered (iconified: its pixels are gone from the screen) and uncovered again.
    covered_at=$(($(now_ms) - zero_at))
    # Mapped again by the client, as a task bar asks for it: the window manager uniconifies it.
    # (Activating it through the window manager waits on _NET_ACTIVE_WINDOW, which a loaded
    # machine has been seen never to set.)
    timeout 60 xdotool windowminimize --sync "$wid" || fail "the window cannot be iconified"
    timeout 60 xdotool windowmap --sync "$wid" || fail "the window cannot be uniconified"
    uncovered_at=$(($(now_ms) - zero_at))
    wait "$sampler" || fail "the screen sampler failed"

    local n started finished message note offset zero= last_zero=-1 reshown=0 reset_seen=
    while read -r n started finished message note; do
        if [ "$n" = begin ]; then
            offset=$((started / 1000000 - zero_at))
            continue
        fi
        started=$((started + offset)) finished=$((finished + offset))
        if [ -z "$zero" ] && [ "$message" != "$before_message" ]; then
            zero=$message
            echo "window e2e: the zero message on screen ${started} ms after the click on 0"
        fi
        [ -n "$zero" ] || continue
        if [ "$message" = "$zero" ]; then
            [ "$note" = "$before_note" ] ||
                fail "the note over 5 shows beside the zero message ${started} ms after the click on 0"
            last_zero=$started
            [ "$started" -ge "$uncovered_at" ] && reshown=1
        elif [ "$finished" -lt 1900 ]; then
            # Within the pause something else shows only while the window is covered, and until
            # it is drawn again once uncovered.
            [ "$finished" -ge "$covered_at" ] && [ "$reshown" = 0 ] ||
                fail "the zero message is gone ${started} ms after the click on 0, within the 2 s pause"
        elif [ -z "$reset_seen" ] && [ "$started" -gt "$uncovered_at" ]; then
            reset_seen=$started
        fi
    done <"$times"
    wait_until "the reset after the pause" looks_other "${zero:-$before_message}" messaggi
    wait_until "the note over 5 after the reset" looks_other "$before_note" dollaro5
    echo "window e2e: attempt $attempt: 5 clicked at ${five_at} ms, covered at ${covered_at} ms," \
        "uncovered at ${uncovered_at} ms, the zero message last seen at ${last_zero} ms," \
        "the reset seen at ${reset_seen:-(after the sampling)} ms"
    if [ -z "$zero" ]; then
        echo "window e2e: attempt $attempt: the zero message came after the sampling"
        return
    fi
    if [ "$uncovered_at" -lt 1000 ] && [ "$reshown" = 0 ]; then
        fail "the window was not drawn again within the pause, uncovered ${uncovered_at} ms after the click on 0"
    fi
    if [ "$five_at" -lt "$last_zero" ] && [ "$reshown" = 1 ]; then exercised=1; fi
}
for attempt in 1 2 3; do
    exercised=0
    pause_attempt "$attempt"
    [ "$exercised" = 0 ] || break
    [ "$attempt" -lt 3 ] || echo "window e2e: NOTE: in 3 attempts the machine never clicked 5 and" \
        "uncovered the window while the zero message showed; the zero message's 2 s were checked"
done

# A real close request through the window manager ends the program with 0.
wmctrl -i -c "$wid"
wait_exit "$pid" 30
[ "$status" = 0 ] || fail "exit code $status after close"
if [ -n "${KELVAROR_E2E_KEEP_SHOTS:-}" ]; then cp -r "$shots"/pause-* "$KELVAROR_E2E_KEEP_SHOTS"/; fi
echo "window e2e: ok"
