#!/usr/bin/env bash
# The program on a real X display (run under xvfb-run, no window manager, no tray): with the
# extended screen open, and with the cities dialog open over it, a termination request ends the
# program with status 0; Exit on the main bar does the same. A sanitizer report would change the
# status.
# Usage: xvfb_exit_test.sh <nimbrelle> <nimbrelle-reg>
set -u
BIN=$1
REG=$2
SKIN=$(dirname "$BIN")/Skin
TMP=$(mktemp -d)
export XDG_DATA_HOME=$TMP/data XDG_CONFIG_HOME=$TMP/config XDG_RUNTIME_DIR=$TMP/run
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb NIMBRELLE_REPORT_SERVER=http://127.0.0.1:9
PID=

cleanup() {
    [ -n "$PID" ] && kill -9 "$PID" 2>/dev/null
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
# The display area lies at (6, 25) of the frame, 240 x 400; the main bar is 50 high.
VX=$((SW - FW + 6)) VY=$((SH - FH + 25))
# A city without forecast: a tap beside the message panel opens the extended screen.
"$REG" set 'Software\Quorvane\Nimbrelle\Locations\Paris' ProviderName sz AccuWeather || fail "reg"
"$REG" set 'Software\Quorvane\Nimbrelle' LocationName sz Paris || fail "reg"
tap() { xdotool mousemove $((VX + $1)) $((VY + $2)) click 1; }
shown() { xwininfo -name Nimbrelle 2>/dev/null | grep -q IsViewable; }

run_case() {  # name, then the taps after the one that opens the screen ("cities" / "exit" / "")
    local name=$1 then=$2 rc i
    "$BIN" 2>"$TMP/stderr.txt" &
    PID=$!
    for i in $(seq 100); do shown && break; sleep 0.1; done
    shown || fail "$name: window not shown"
    sleep 1
    tap 40 150           # the picture: the extended screen opens
    sleep 1
    case "$then" in
        cities) tap 168 375; sleep 1 ;;           # the cities dialog over the screen
        exit) tap 216 375 ;;                      # Exit on the main bar
    esac
    [ "$then" = exit ] || kill -TERM "$PID"
    for i in $(seq 100); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
    wait "$PID"; rc=$?
    PID=
    [ "$rc" = 0 ] || { cat "$TMP/stderr.txt"; fail "$name: exit status $rc"; }
    grep -q "Sanitizer" "$TMP/stderr.txt" && { cat "$TMP/stderr.txt"; fail "$name: sanitizer"; }
    ok "$name"
}

run_case "termination with the extended screen open" ""
run_case "termination with the cities dialog open" cities
run_case "Exit on the main bar" exit
echo PASS
