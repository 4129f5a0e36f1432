#!/bin/sh
# Installs the Debian 12 packages Tandrel needs to build, run and test.
# Safe to run again: it installs only what is missing.
set -eu

PACKAGES="
build-essential
clang-format
clang-tidy
cmake
ninja-build
pkg-config
qt6-base-dev
qt6-base-dev-tools
libgl-dev
libsqlite3-dev
sqlite3
libpcre2-dev
libcurl4-openssl-dev
libqt6svg6
qt6-wayland
libcanberra-dev
sound-theme-freedesktop
libgtest-dev
libgmock-dev
googletest
libbenchmark-dev
dbus
dbus-bin
dbus-daemon
libglib2.0-bin
desktop-file-utils
appstream
groff-base
fonts-dejavu-core
fonts-noto-color-emoji
"

missing=""
for package in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    case "$status" in
        *"ok installed"*) ;;
        *) missing="$missing $package" ;;
    esac
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
else
    as_root="sudo"
fi

echo "Installing:$missing"
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086 # the list is meant to split into words
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
