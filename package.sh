#!/usr/bin/env bash
# Builds the Debian package: a Release build for the prefix /usr with Debian's hardening flags,
# packed by CPack (dependencies from dpkg-shlibdeps), its file list checked, then lintian.
#   ./package.sh [build folder]     default build-package; the .deb is left in that folder
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
nimbrelle_install_deps

dir=${1:-build-package}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS)" \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" -DCMAKE_MODULE_LINKER_FLAGS="$(flags LDFLAGS)"
cmake --build "$dir" -j"$(nproc)" --target nimbrelle_installed
rm -f "$dir"/nimbrelle_*.deb
(cd "$dir" && cpack -G DEB)
deb=$(ls "$dir"/nimbrelle_*.deb)
python3 tests/install/check_file_list.py --deb "$deb" --runtime "$dir/bin" --source .
# Errors fail the script; warnings and notes are listed.
lintian --info --display-info "$deb"
echo "$deb"
