#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program under a real X server: frame placement, clicks through the pointer,
# what the screen shows, and a close request from the window manager.
#   tests/e2e/window_e2e.sh <binary> <window icon sizes, as "16 32 ...">
set -euo pipefail
binary=$1
icon_sizes=$2
. "$(dirname "$0")/../../scripts/lib/kelvaror_session.sh"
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

# Client point (x, y) on the root window.
sx() { echo $((X + $1)); }
sy() { echo $((Y + $1)); }

import -window root "$shots/start.png"
# Does the screenshot $1 differ from the start one where control $2 shows?
changed_at() {
    local x y
    read -r x y < <(visible_point_of "$2")
    [ "$(pixel_of "$shots/start.png" "$(sx "$x")" "$(sy "$y")")" != \
        "$(pixel_of "$1" "$(sx "$x")" "$(sy "$y")")" ]
}
# The low hand and pile appear at the right-hand foot of the table once 5 and 7 are selected.
click_control "$wid" button5
sleep 0.3
click_control "$wid" button7
sleep 0.5
import -window root "$shots/five-seven.png"
changed_at "$shots/five-seven.png" Tmanoqui1 || fail "the low hand is not drawn"
changed_at "$shots/five-seven.png" Tsoldi1 || fail "the low pile is not drawn"
changed_at "$shots/five-seven.png" Tmanoqui2 && fail "the high hand shows with the low advice"

# A shortcut number after a reset moves the advice to the left-hand side.
click_control "$wid" Tastoreset
sleep 0.3
click_control "$wid" button30
sleep 0.5
import -window root "$shots/thirty.png"
changed_at "$shots/thirty.png" Tmanoqui2 || fail "the high hand is not drawn"
changed_at "$shots/thirty.png" Tsoldi2 || fail "the high pile is not drawn"
changed_at "$shots/thirty.png" Tmanoqui1 && fail "the low hand stayed after the reset"
click_control "$wid" Tastoreset
sleep 0.3
click_control "$wid" button5 # again, for the animation check
sleep 0.3

# A shown note animates: a later shot of its rectangle differs from the first. Two shots a
# fixed time apart are not enough: on a busy machine a shot takes about as long as the eight
# frames of a round (8 x 65 ms), and the second one can meet the same frame again.
read -r note_x note_y note_width note_height < <(rect_of dollaro5)
note="${note_width}x${note_height}+$(sx "$note_x")+$(sy "$note_y")"
import -window root -crop "$note" "$shots/note-a.png"
animates=0
for _ in $(seq 20); do
    sleep 0.1
    import -window root -crop "$note" "$shots/note-b.png"
    diff=$(compare -metric AE "$shots/note-a.png" "$shots/note-b.png" null: 2>&1 || true)
    [ "${diff%% *}" != 0 ] && animates=1 && break
done
[ "$animates" = 1 ] || fail "the note over 5 does not animate"

# Zero, then 5 during the pause. The zero message stays on screen for the whole pause, also
# after the window was covered and uncovered; the click on 5 is taken only after the reset:
# its note never shows beside the zero message. The client area is sampled all along and the
# shots judged afterwards, each by when it was taken.
click_control "$wid" Tastoreset
sleep 0.5
sample() { "$(dirname "$0")/screen_sampler.py" "$X" "$Y" "$want_width" "$want_height" "$@"; }
mkdir "$shots/before" "$shots/pause"
sample 1 "$shots/before" >/dev/null # one shot
before=$shots/before/0.ppm
# Does region "x y width height" of the client-area shots $1 and $2 hold the same pixels?
same_at() {
    local x y width height diff
    read -r x y width height <<<"$3"
    diff=$(compare -metric AE "$1[${width}x${height}+$x+$y]" "$2[${width}x${height}+$x+$y]" \
        null: 2>&1 || true)
    [ "${diff%% *}" = 0 ]
}
message=$(rect_of messaggi)
note=$(rect_of dollaro5)
ms_since() { echo $((($(date +%s%N) - $1) / 1000000)); }
# The sampler is running before the click: a loaded machine can take a second to start it.
sample 3500 "$shots/pause" >"$shots/pause.times" &
sampler=$!
x_session_pids+=("$sampler")
until [ "$(wc -l <"$shots/pause.times")" -ge 2 ]; do
    running_child "$sampler" || fail "the screen sampler ended before its first shot"
    sleep 0.02
done
zero_at=$(date +%s%N)
click_control "$wid" button0
until [ "$(ms_since "$zero_at")" -ge 300 ]; do sleep 0.02; done
click_control "$wid" button5
five_at=$(ms_since "$zero_at")
until [ "$(ms_since "$zero_at")" -ge 600 ]; do sleep 0.02; done
# Covered (iconified: its pixels are gone from the screen) and uncovered again.
covered_at=$(ms_since "$zero_at")
# Mapped again by the client, as a task bar asks for it: the window manager uniconifies it.
# (Activating it through the window manager waits on _NET_ACTIVE_WINDOW, which a loaded
# machine has been seen never to set.)
timeout 10 xdotool windowminimize --sync "$wid" || fail "the window cannot be iconified"
timeout 10 xdotool windowmap --sync "$wid" || fail "the window cannot be uniconified"
uncovered_at=$(ms_since "$zero_at")
wait "$sampler" || fail "the screen sampler failed"
[ "$five_at" -lt 1800 ] && [ "$uncovered_at" -lt 1600 ] ||
    fail "the machine was too slow to click 5 ($five_at ms) and uncover the window" \
        "($uncovered_at ms) well within the pause"
zero_shot= after_uncover=0 last=
while read -r n started finished; do
    if [ "$n" = begin ]; then
        offset=$(((started - zero_at) / 1000000))
        continue
    fi
    started=$((started + offset)) finished=$((finished + offset))
    f=$shots/pause/$n.ppm
    if [ "$started" -ge 200 ] && [ "$finished" -lt 1900 ]; then
        # Well within the pause: the zero message, and no note over 5.
        if [ -z "$zero_shot" ]; then
            same_at "$f" "$before" "$message" &&
                fail "no zero message ${started} ms after the click on 0"
            zero_shot=$f
        fi
        # Once uncovered, Qt is given 100 ms to draw the window again.
        if [ "$finished" -lt "$covered_at" ] || [ "$started" -ge $((uncovered_at + 100)) ]; then
            same_at "$f" "$zero_shot" "$message" ||
                fail "the zero message is gone ${started} ms after the click on 0"
            [ "$started" -ge $((uncovered_at + 100)) ] && after_uncover=1
        fi
    fi
    if [ -n "$zero_shot" ] && same_at "$f" "$zero_shot" "$message"; then
        same_at "$f" "$before" "$note" ||
            fail "the note over 5 shows beside the zero message ${started} ms after the click on 0"
    fi
    last=$f
done <"$shots/pause.times"
[ -n "$zero_shot" ] && [ "$after_uncover" = 1 ] ||
    fail "no shot of the pause after the window was uncovered"
same_at "$last" "$zero_shot" "$message" && fail "no reset message 3 s after the click on 0"
same_at "$last" "$before" "$note" && fail "the click on 5 was not taken after the reset"

# A real close request through the window manager ends the program with 0.
wmctrl -i -c "$wid"
wait_exit "$pid" 30
[ "$status" = 0 ] || fail "exit code $status after close"
[ -n "${KELVAROR_E2E_KEEP_SHOTS:-}" ] && cp "$shots"/*.png "$KELVAROR_E2E_KEEP_SHOTS"/
echo "window e2e: ok"
