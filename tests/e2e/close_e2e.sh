#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Closing the real program in every state it can be in must end it with exit code 0: with
# nothing selected, one number, each advice, a note animating, and in the middle of the zero
# pause. Both ways a player closes a window are used: the window manager's close request
# (wmctrl) and Alt+F4 typed at the window, which openbox turns into that request.
set -euo pipefail
binary=$1
. "$(dirname "$0")/../../scripts/lib/kelvaror_session.sh"
. "$(dirname "$0")/screen_state.sh"
open_session "$binary"

# state name, numbers to click
states=(
    "empty:"
    "one-selected:5"
    "advised-low:5 7"
    "advised-high:9 13"
    "spin-again:3 26"
    "note-animating:30"
    "zero-pause:7 0"
)

# True when our child $1 ends within $2 seconds.
ends_within() {
    for _ in $(seq $(($2 * 20))); do
        running_child "$1" || return 0
        sleep 0.05
    done
    return 1
}

shown() {
    xdotool search --onlyvisible --name '^kelvaror$' 2>/dev/null | grep -qx "$1"
}

focused() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] &&
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# Focused, or asked to be.
activated() {
    focused "$1" && return
    xdotool windowactivate "$1" 2>/dev/null || true
    false
}

# Where a click on number $1 shows: the note over it, or for 0 the message.
shows_at() {
    if [ "$1" = 0 ]; then echo messaggi; else echo "dollaro$1"; fi
}

close_with() {
    case $1 in
    wmctrl) wmctrl -i -c "$2" ;;
    alt-f4)
        # Only keys typed at the window holding the input focus go through XTEST, where
        # openbox's key binding sees them (to any other window xdotool sends events only the
        # client gets), and the binding closes the window openbox itself counts as active.
        # Wait for both: right after mapping either may still lag behind the other.
        wait_until "$name/$how: the window focused" activated "$2"
        # The window may be gone before the key releases reach it, which xdotool reports as
        # an X error: whether the close worked is judged by the exit below. Release the keys
        # on the server too, or a held Alt would turn the next clicks into window moves.
        xdotool key --window "$2" alt+F4 2>/dev/null || true
        xdotool keyup alt F4
        ;;
    esac
}

for state in "${states[@]}"; do
    name=${state%%:*}
    numbers=${state#*:}
    for how in wmctrl alt-f4; do
        start_kelvaror "$binary" || fail "$name/$how: no window or no first frame"
        # Focused first, so that the keys can be typed the moment the state is reached.
        [ "$how" = wmctrl ] || wait_until "$name/$how: the window focused" activated "$wid"
        # Each click is followed by waiting for what it draws: a state that never arrived
        # proves nothing.
        for n in $numbers; do
            fresh=$(look "$(shows_at "$n")")
            zero_clicked=$(now_ms)
            click_control "$wid" "button$n"
            wait_until "$name/$how: what a click on $n shows" looks_other "$fresh" "$(shows_at "$n")"
        done
        # In the zero pause the clicks wait for 2 s under the zero message, but not a close
        # request: it is asked for as soon as the message shows.
        asked=$(now_ms)
        close_with "$how" "$wid"
        [ "$name" != zero-pause ] ||
            echo "close $name/$how: asked $((asked - zero_clicked)) ms after the click on 0" \
                "(the pause lasts 2000)"
        attempts=1
        if [ "$how" = alt-f4 ]; then
            # Now and then (a few in a hundred, on a loaded machine with the sanitizer build)
            # openbox drops the very keystroke typed while it settles a window it has just
            # mapped. While the program runs and its window is still up, type it again, twice
            # at most: a program that ignores the request fails all three.
            while [ "$attempts" -lt 3 ] && ! ends_within "$pid" 5 && shown "$wid"; do
                close_with "$how" "$wid"
                attempts=$((attempts + 1))
            done
        fi
        wait_exit "$pid" "${KELVAROR_WAIT_S:-60}"
        took=$(($(now_ms) - asked))
        [ "$status" = 0 ] || fail "$name/$how: exit code $status after the close request"
        echo "close $name/$how: exit 0 after ${took} ms ($attempts request(s))"
    done
done
echo "close e2e: ok"
