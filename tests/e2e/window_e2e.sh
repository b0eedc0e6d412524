#!/usr/bin/env bash
# The real program under a real X server: frame placement, clicks through the pointer,
# what the screen shows, and a close request from the window manager.
set -euo pipefail
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x_session.sh"
start_x_session
shots=$(mktemp -d)
fail() { echo "FAIL: $*" >&2; exit 1; }

"$binary" &
pid=$!
wid=$(wait_for_window kelvaror)
sleep 0.5

# Client area 583x348; the frame's outer corner at (256, 242).
info=$(xwininfo -id "$wid")
X=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
Y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
WIDTH=$(awk '/Width:/ { print $2 }' <<<"$info")
HEIGHT=$(awk '/Height:/ { print $2 }' <<<"$info")
[ "$WIDTH" = 583 ] && [ "$HEIGHT" = 348 ] || fail "client area ${WIDTH}x${HEIGHT}"
frame=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //')
IFS=', ' read -r left _ top _ <<<"$frame"
[ $((X - left)) = 256 ] && [ $((Y - top)) = 242 ] || fail "frame at $((X - left)),$((Y - top))"

# The title bar and the task bar get the application icon in all six sizes.
icons=$(xprop -len 1000000 -id "$wid" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //; s/,//g' |
    awk '{ for (i = 1; i < NF; i += 2 + $i * $(i + 1)) print $i "x" $(i + 1) }' | sort -n | xargs)
[ "$icons" = "16x16 32x32 48x48 64x64 128x128 256x256" ] || fail "window icons: $icons"

# Client point (x, y) on the root window.
sx() { echo $((X + $1)); }
sy() { echo $((Y + $1)); }

import -window root "$shots/start.png"
# The low hand appears over the right-hand table edge once 5 and 7 are selected.
hand=(505 250)
before=$(pixel_of "$shots/start.png" "$(sx ${hand[0]})" "$(sy ${hand[1]})")
click_in "$wid" 476 228 # 5
sleep 0.3
click_in "$wid" 432 200 # 7
sleep 0.5
import -window root "$shots/five-seven.png"
after=$(pixel_of "$shots/five-seven.png" "$(sx ${hand[0]})" "$(sy ${hand[1]})")
[ "$before" != "$after" ] || fail "nothing drawn where the low hand goes ($after)"

# The low pile lies under the hand, at the right-hand foot of the table.
changed_at() { # screenshot x y: differs from the start screenshot there?
    [ "$(pixel_of "$shots/start.png" "$(sx "$2")" "$(sy "$3")")" != \
        "$(pixel_of "$1" "$(sx "$2")" "$(sy "$3")")" ]
}
changed_at "$shots/five-seven.png" 510 330 || fail "the low pile is not drawn"
changed_at "$shots/five-seven.png" 62 250 && fail "the high hand shows with the low advice"

# A shortcut number after a reset moves the advice to the left-hand side.
click_in "$wid" 336 153 # reset button
sleep 0.3
click_in "$wid" 140 260 # 30
sleep 0.5
import -window root "$shots/thirty.png"
changed_at "$shots/thirty.png" 62 250 || fail "the high hand is not drawn"
changed_at "$shots/thirty.png" 50 330 || fail "the high pile is not drawn"
changed_at "$shots/thirty.png" 505 250 && fail "the low hand stayed after the reset"
click_in "$wid" 336 153
sleep 0.3
click_in "$wid" 476 228 # 5 again, for the animation check
sleep 0.3

# A shown note animates: two shots 100 ms apart differ inside its rectangle.
import -window root -crop "56x27+$(sx 456)+$(sy 213)" "$shots/note-a.png"
sleep 0.1
import -window root -crop "56x27+$(sx 456)+$(sy 213)" "$shots/note-b.png"
diff=$(compare -metric AE "$shots/note-a.png" "$shots/note-b.png" null: 2>&1 || true)
[ "${diff%% *}" != 0 ] || fail "the note over 5 does not animate"

# A real close request through the window manager ends the program with 0.
wmctrl -i -c "$wid"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit code $status after close"
[ -n "${KELVAROR_E2E_KEEP_SHOTS:-}" ] && cp "$shots"/*.png "$KELVAROR_E2E_KEEP_SHOTS"/
echo "window e2e: ok"
