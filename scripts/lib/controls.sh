# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that click kelvaror's controls: where each control lies, as the build
# wrote it from the window description (ui/artwork/controls/controls.txt in the build tree, or
# the file KELVAROR_CONTROLS names), so no script keeps coordinates of its own.
declare -A control_rect=()

# Reads the control map of the build tree that holds the kelvaror binary $1.
load_controls() {
    local file=${KELVAROR_CONTROLS:-$(dirname "$1")/../ui/artwork/controls/controls.txt}
    [ -r "$file" ] || { echo "no control map at $file: build kelvaror_controls" >&2 && return 1; }
    local name x y width height
    while read -r name x y width height; do
        control_rect[$name]="$x $y $width $height"
    done <"$file"
}

# "x y width height" of control $1: client coordinates, screen coordinates for the window
# itself (kelvaror).
rect_of() {
    [ -n "${control_rect[$1]:-}" ] || { echo "no control named $1" >&2 && return 1; }
    echo "${control_rect[$1]}"
}

# The centre of control $1, as "x y".
centre_of() {
    local x y width height
    read -r x y width height < <(rect_of "$1") || return 1
    echo "$((x + width / 2)) $((y + height / 2))"
}

# A point of control $1 that shows in the client area, as "x y": its centre, or where the
# client area cuts that off, the centre of the part of the control inside it. A check point
# on a picture, for what the screen shows there.
visible_point_of() {
    local x y width height left top right bottom
    read -r x y width height < <(rect_of "$1") || return 1
    local cx=$((x + width / 2)) cy=$((y + height / 2))
    read -r _ _ right bottom < <(rect_of kelvaror) || return 1
    if [ "$cx" -lt 0 ] || [ "$cx" -ge "$right" ] || [ "$cy" -lt 0 ] || [ "$cy" -ge "$bottom" ]; then
        left=$((x > 0 ? x : 0)) top=$((y > 0 ? y : 0))
        right=$((x + width < right ? x + width : right))
        bottom=$((y + height < bottom ? y + height : bottom))
        cx=$(((left + right) / 2)) cy=$(((top + bottom) / 2))
    fi
    echo "$cx $cy"
}

# Left click on the centre of control $2 of window $1.
click_control() {
    local at
    at=$(centre_of "$2") || return 1
    # shellcheck disable=SC2086
    xdotool mousemove --window "$1" $at click 1
}
