#!/usr/bin/env bash
# The program on a real X display (run under xvfb-run, screen 1024x768, black root, no window
# manager, no system tray), seen as a new user sees it: placement, transparent corners,
# dragging with snapping and the stored place, the close button, a second start, -killprev,
# -minimized, a stored place left of the screen, and a screenshot without any display.
# Usage: xvfb_frame_test.sh <nimbrelle> <nimbrelle-reg>
set -u
BIN=$1
REG=$2
KEY='Software\Quorvane\Nimbrelle'
SKIN=$(dirname "$BIN")/Skin
TMP=$(mktemp -d)
export XDG_DATA_HOME=$TMP/data XDG_CONFIG_HOME=$TMP/config XDG_RUNTIME_DIR=$TMP/run
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb NIMBRELLE_REPORT_SERVER=http://127.0.0.1:9
PIDS=()

cleanup() {
    for p in "${PIDS[@]}"; do kill -9 "$p" 2>/dev/null; done
    rm -rf "$TMP"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
ok() { echo "ok: $*"; }

read -r SW SH < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
if [ -f "$SKIN/DeviceSkin.bmp" ]; then
    read -r FW FH < <(identify -format "%w %h\n" "$SKIN/DeviceSkin.bmp")
else
    FW=252 FH=431
fi

# Prints "x y width height viewable" of the frame window, or nothing.
frame() {
    xwininfo -name Nimbrelle 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } /Map State:/ { m = ($3 == "IsViewable") }
        END { if (w != "") print x, y, w, h, m }'
}
# Waits until the frame's state matches the pattern (a regex over frame's output).
wait_frame() {
    local pattern=$1 i
    for i in $(seq 100); do
        [[ "$(frame)" =~ $pattern ]] && return 0
        sleep 0.1
    done
    echo "frame is: $(frame)"
    return 1
}
start() { "$BIN" "$@" & PIDS+=($!); LAST=$!; }
pixel() { convert "$TMP/root.png" -format "%[pixel:p{$1,$2}]" info:; }
stored_pos() { "$REG" get "$KEY" WindowPos 2>/dev/null; }
drag() {  # from x y by dx dy
    xdotool mousemove "$1" "$2" mousedown 1
    local i
    for i in 1 2 3 4 5; do
        xdotool mousemove $(($1 + $3 * i / 5)) $(($2 + $4 * i / 5)); sleep 0.05
    done
    xdotool mouseup 1
}

# A new user: bottom-right corner of the work area, the bitmap's size.
start
A=$LAST
X0=$((SW - FW)) Y0=$((SH - FH))
wait_frame "^$X0 $Y0 $FW $FH 1$" || fail "frame not at the bottom-right corner at ${FW}x${FH}"
ok "placed at $X0,$Y0 size ${FW}x${FH}"

# Transparent corners: the key colour lets the black root show through.
sleep 0.3
import -window root "$TMP/root.png"
[ "$(pixel $X0 $Y0)" = "srgb(0,0,0)" ] || fail "corner pixel is $(pixel $X0 $Y0)"
[ "$(pixel $((X0 + 60)) $((Y0 + 12)))" != "srgb(0,0,0)" ] || fail "frame not drawn"
ok "transparent corner"

# The whole frame drags the window; its place is stored.
drag $((X0 + 60)) $((Y0 + 12)) -300 -200
X1=$((X0 - 300)) Y1=$((Y0 - 200))
wait_frame "^$X1 $Y1 " || fail "drag did not move the frame"
expected=$(( (Y1 << 16) | (X1 & 0xFFFF) ))
for i in $(seq 50); do [ "$(stored_pos)" = "$expected" ] && break; sleep 0.1; done
[ "$(stored_pos)" = "$expected" ] || fail "WindowPos $(stored_pos), expected $expected"
ok "dragged to $X1,$Y1 and stored"

# Closer than 10 px to the left edge: snaps onto it.
drag $((X1 + 60)) $((Y1 + 12)) $((6 - X1)) 0
wait_frame "^0 $Y1 " || fail "no snap to the left edge"
ok "snapped to the left edge"

# The close button hides the frame.
if [ -f "$SKIN/caption_btn_close.png" ]; then
    read -r BW BH < <(identify -format "%w %h\n" "$SKIN/caption_btn_close.png")
    xdotool mousemove $((205 + BW / 4)) $((Y1 + 4 + BH / 4)) click 1
    wait_frame " 0$" || fail "close button did not hide the frame"
    ok "close button hides"
    # No tray here: a second start shows it again and ends with 0.
    "$BIN" || fail "second start exit status $?"
    wait_frame " 1$" || fail "second start did not show the frame"
    ok "second start shows the hidden frame"
fi

# -killprev: the first instance closes, the new one takes over.
start -killprev
B=$LAST
wait "$A"; rc=$?
[ "$rc" = 0 ] || fail "first instance ended with $rc"
wait_frame " 1$" || fail "replacement not shown"
kill -0 "$B" || fail "replacement not running"
ok "-killprev replaced the first"

# A stored place 20 px left of the screen edge.
kill "$B"; wait "$B"; rc=$?
[ "$rc" = 0 ] || fail "termination request ended with $rc"
"$REG" set "$KEY" WindowPos dword $(( (100 << 16) | 0xFFEC )) || fail "reg set"
start
C=$LAST
wait_frame "^-20 100 $FW $FH 1$" || fail "WindowPos x=-20 not honoured"
ok "WindowPos -20,100"
kill "$C"; wait "$C"

# -minimized: nothing shown; a second start shows it.
start -minimized
D=$LAST
sleep 2
[[ "$(frame)" =~ " 1"$ ]] && fail "-minimized showed the frame"
kill -0 "$D" || fail "-minimized instance not running"
"$BIN" || fail "second start exit status $?"
wait_frame " 1$" || fail "-minimized instance not shown by a second start"
ok "-minimized shows nothing until asked"
kill "$D"; wait "$D"

# --screenshot with no display at all.
env -u DISPLAY -u QT_QPA_PLATFORM "$BIN" --screenshot "$TMP/shot.png" || fail "screenshot failed"
[ "$(identify -format "%w %h" "$TMP/shot.png")" = "240 400" ] || fail "screenshot size"
ok "screenshot without a display"
echo PASS
