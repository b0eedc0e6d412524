# SPDX-FileCopyrightText: 2026 The kelvaror developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by scripts that clean up at exit from more than one place: each adds its own command
# to the EXIT trap instead of replacing what is already there.

# Runs "$1" at exit, after whatever the EXIT trap already ran.
add_exit_trap() {
    local command=$1 previous
    previous=$(trap -p EXIT)
    # `trap -p` prints "trap -- 'command' EXIT", quoted for the shell to read back.
    eval "set -- $previous"
    trap "${3:+$3; }$command" EXIT
}
