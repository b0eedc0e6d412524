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

close_with() {
    case $1 in
    wmctrl) wmctrl -i -c "$2" ;;
    alt-f4)
        # Only keys typed at the window holding the input focus go through XTEST, where
        # openbox's key binding sees them (to any other window xdotool sends events only the
        # client gets), and the binding closes the window openbox itself counts as active.
        # Wait for both: right after mapping either may still lag behind the other.
        for _ in $(seq 100); do
            focused "$2" && break
            xdotool windowactivate "$2" 2>/dev/null || true
            sleep 0.05
        done
        focused "$2" || fail "$name/$how: cannot focus the window"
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
        import -window "$wid" "$shots/fresh.png"
        for n in $numbers; do
            zero_clicked=$(date +%s%N)
            click_control "$wid" "button$n"
            [ "$n" = 0 ] || sleep 0.3
        done
        if [ "$name" = zero-pause ]; then
            # The pause holds the clicks for 2 s under the zero message, but not a close
            # request: ask for it meanwhile.
            sleep 0.3
            asked=$(date +%s%N)
            close_with "$how" "$wid"
            [ $(((asked - zero_clicked) / 1000000)) -lt 1500 ] ||
                fail "$name/$how: the machine took too long to ask during the pause"
        else
            # Anything clicked must show: a state that never arrived proves nothing.
            if [ -n "$numbers" ]; then
                import -window "$wid" "$shots/now.png"
                diff=$(compare -metric AE "$shots/fresh.png" "$shots/now.png" null: 2>&1 || true)
                [ "${diff%% *}" != 0 ] || fail "$name/$how: the clicks changed nothing on screen"
            fi
            [ "$name" = note-animating ] && sleep 0.1
            asked=$(date +%s%N)
            close_with "$how" "$wid"
        fi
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
        wait_exit "$pid" 15
        took=$((($(date +%s%N) - asked) / 1000000))
        [ "$status" = 0 ] || fail "$name/$how: exit code $status after the close request"
        echo "close $name/$how: exit 0 after ${took} ms ($attempts request(s))"
    done
done
echo "close e2e: ok"
