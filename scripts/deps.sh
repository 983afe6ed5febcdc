# Installs the Debian packages the build, the tests and the program need; skips what is there.
# Sourced by run.sh and test.sh.
NIMBRELLE_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev libtinyxml-dev libcurl4-openssl-dev libsqlite3-dev nlohmann-json3-dev
    libgtest-dev libbenchmark-dev libpixman-1-dev
    python3 faketime xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core
    clang libclang-rt-14-dev
    libarchive-dev libxcb-shm0-dev
    desktop-file-utils appstream lintian file
)

nimbrelle_install_deps() {
    local missing=() sudo=""
    for p in "${NIMBRELLE_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if ! $sudo apt-get install -y -q "${missing[@]}"; then
        $sudo apt-get update -q
        $sudo apt-get install -y -q "${missing[@]}"
    fi
}
