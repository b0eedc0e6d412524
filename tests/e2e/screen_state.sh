# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the end-to-end tests after scripts/lib/kelvaror_session.sh: what the window $wid
# shows over its controls, read from the X server (screen_sampler.py), to wait for a click's
# effect instead of sleeping for it.
screen_state_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The client area's upper-left corner on the screen, as "x y".
client_corner() {
    xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        END { print x, y }'
}

# Where "$1" shows in the client area, as "x,y,width,height": for a control name, its
# rectangle cut to the client area; for "@name", the one pixel visible_point_of gives, where
# controls lying over each other (the hand over the notes) do not change it.
region_of() {
    local x y width height right bottom
    if [ "${1:0:1}" = @ ]; then
        read -r x y < <(visible_point_of "${1:1}")
        echo "$x,$y,1,1"
        return
    fi
    read -r x y width height < <(rect_of "$1")
    read -r _ _ right bottom < <(rect_of kelvaror)
    [ $((x + width)) -lt "$right" ] && right=$((x + width))
    [ $((y + height)) -lt "$bottom" ] && bottom=$((y + height))
    [ "$x" -gt 0 ] || x=0
    [ "$y" -gt 0 ] || y=0
    echo "$x,$y,$((right - x)),$((bottom - y))"
}

# Runs screen_sampler.py over the client area with the regions of "$@" ("name" or "@name"):
# screen_sampler DURATION_MS DIR REGION...
screen_sampler() {
    local span=$1 dir=$2 x y width height name regions=()
    shift 2
    read -r x y < <(client_corner)
    read -r _ _ width height < <(rect_of kelvaror)
    for name; do regions+=("$(region_of "$name")"); done
    mkdir -p "$dir"
    # Debian's own interpreter: a version manager's shim on PATH costs a second a start.
    /usr/bin/python3 "$screen_state_dir/screen_sampler.py" "$x" "$y" "$width" "$height" "$span" "$dir" \
        "${regions[@]}"
}

# What the screen shows now over "$@", one digest each: equal words, equal pixels.
look() {
    screen_sampler 0 "$shots/look" "$@" | awk '$1 != "begin" { $1 = $2 = $3 = ""; print substr($0, 4) }'
}

# True when the screen shows over "$2"... otherwise than digests $1 (what look printed).
looks_other() {
    local before=$1
    shift
    [ "$(look "$@")" != "$before" ]
}

# True when the screen shows over "$2"... what digests $1 say.
looks_as() {
    local before=$1
    shift
    [ "$(look "$@")" = "$before" ]
}

# What the screen showed over each of "$@" when remember_start last looked, by name.
declare -A at_start=()
remember_start() {
    local names=("$@") digests i
    read -r -a digests < <(look "$@")
    for i in "${!names[@]}"; do at_start[${names[$i]}]=${digests[$i]}; done
}

# True when the screen shows over $1 otherwise than remember_start saw it: what a click drew.
drawn() { looks_other "${at_start[$1]}" "$1"; }

# True when the screen shows over $1 what remember_start saw there: drawn no more.
undrawn() { looks_as "${at_start[$1]}" "$1"; }
