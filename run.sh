#!/usr/bin/env bash
# Builds the program and starts it. Without a display it draws the main screen into a PNG and
# prints its path.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
nimbrelle_install_deps

cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-run -j"$(nproc)"

bin=build-run/bin
if [ ! -x "$bin/nimbrelle" ]; then
    echo "The program is not built yet; the settings tool is:"
    "$bin/nimbrelle-reg" export
    exit 0
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin/nimbrelle" "$@"
fi
shot="$PWD/build-run/nimbrelle-screenshot.png"
QT_QPA_PLATFORM=offscreen "$bin/nimbrelle" --screenshot "$shot"
echo "$shot"
