# Sourced by the end-to-end tests: a private X server with a window manager, so frame
# placement and close requests are real. Everything started here ends with the test.
x_session_pids=()

x_session_cleanup() {
    local pid
    for pid in "${x_session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}

# Starts Xvfb on a free display and openbox on it; exports DISPLAY.
start_x_session() {
    local fifo display
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    x_session_pids+=($!)
    read -r -t 20 display <"$fifo" || { echo "Xvfb did not start" >&2; rm -f "$fifo"; return 1; }
    rm -f "$fifo"
    export DISPLAY=":$display"
    openbox >/dev/null 2>&1 &
    x_session_pids+=($!)
    # openbox is ready once it owns the window-manager selection.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    # Without a session bus Qt forks a helper at start; there is none to talk to here.
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    trap x_session_cleanup EXIT
}

# Waits for the top-level window titled exactly "$1"; prints its id.
wait_for_window() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    echo "no window named $1 appeared" >&2
    return 1
}

# Left click at client coordinates of window $1.
click_in() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The colour of screen pixel ($2, $3) in screenshot $1, as "r,g,b".
pixel_of() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | awk 'NR==2 { gsub(/[()]/, "", $2); print $2 }' |
        cut -d, -f1-3
}
