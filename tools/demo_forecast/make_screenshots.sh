#!/bin/sh
# Makes the README's screenshots: for each picture a fresh user (XDG folders in a temporary
# directory) with the demo city in that weather, then `nimbrelle --screenshot` at the chosen
# local time (faketime). Usage: make_screenshots.sh <build-bin-folder> <output-folder>
set -eu
bin=$(cd "$1" && pwd)
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)

shot() {  # weather, "YYYY-MM-DD hh:mm:ss", file
    home=$(mktemp -d)
    mkdir -m 700 "$home/run"
    env XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
        XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen \
        NIMBRELLE_REPORT_SERVER=http://127.0.0.1:9 \
        faketime "$2" sh -c "'$bin/nimbrelle-demo-forecast' '$1' &&
                            '$bin/nimbrelle' --screenshot '$out/$3'"
    rm -rf "$home"
    echo "$out/$3"
}

# The moon of 19 December 2026 is waxing, about three quarters lit.
shot clear "2026-06-20 11:00:00" clear-day.png
shot partly-cloudy "2026-06-20 12:30:00" partly-cloudy-noon.png
shot rain "2026-10-14 17:30:00" rainy-evening.png
shot snow "2026-12-19 23:15:00" snowy-night.png
shot storm "2026-07-09 23:30:00" thunderstorm.png
