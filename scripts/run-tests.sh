#!/bin/sh
# Runs the whole test suite headless: Qt's offscreen platform and a private
# D-Bus session bus, so no test touches the user's desktop, bus or files.
set -eu
build_dir=${1:-build}
[ $# -gt 0 ] && shift
exec dbus-run-session -- env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    ctest --test-dir "$build_dir" --output-on-failure --timeout 300 "$@"
