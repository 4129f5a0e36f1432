#!/bin/sh
# Makes the README's screenshots from the real window: Tandrel on a private X
# server with a window manager, a private session bus and a sample task file,
# once light and once dark (the desktop's settings portal saying dark).
# Needs a build (make build) and the packages xvfb, openbox, imagemagick and xdotool.
set -eu
cd "$(dirname "$0")/.."
build_dir=${1:-build}
out_dir=docs/screenshots
for tool in Xvfb openbox import xdotool sqlite3; do
    command -v "$tool" >/dev/null || { echo "take-screenshots: $tool is missing (apt-get install xvfb openbox imagemagick xdotool sqlite3)" >&2; exit 1; }
done
[ -x "$build_dir/tandrel" ] && [ -x "$build_dir/fake_portal" ] || { echo "take-screenshots: build first (make build)" >&2; exit 1; }

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${TANDREL_SCREENSHOT_BUS:-}" ]; then
    exec env TANDREL_SCREENSHOT_BUS=1 dbus-run-session -- "$0" "$@"
fi

scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
       XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# No update check reaches out, and no report opens over the window.
export TANDREL_SITE_URL=http://127.0.0.1:9
printf '[General]\nShowDue=0\nAutoBackups=0\nDueDates=1\nLogin=0\nDockTasks=0\nSound=0\n' \
    > "$XDG_CONFIG_HOME/com.kelvo.Tandrel.conf"

display=:97
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
export DISPLAY="$display"
sleep 1
openbox >/dev/null 2>&1 &
sleep 1

mkdir -p "$out_dir"
shoot() {
    appearance=$1
    rm -f "$XDG_DATA_HOME"/td_tasks_multi.db*
    sqlite3 "$XDG_DATA_HOME/td_tasks_multi.db" < scripts/screenshot-tasks.sql
    env -u QT_QPA_PLATFORM "$build_dir/tandrel" >/dev/null 2>&1 &
    program=$!
    window=""
    for _ in $(seq 50); do
        window=$(xdotool search --name '^Tandrel v' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { echo "take-screenshots: no window appeared" >&2; exit 1; }
    # Let the list and the editor fill, and the window manager draw its frame.
    sleep 2
    import -window "$window" "$out_dir/tandrel-$appearance.png"
    kill "$program"; wait "$program" || true
    echo "wrote $out_dir/tandrel-$appearance.png"
}

shoot light
# The portal reads changes from its input: keep it open while the dark window is made.
sleep 60 | "$build_dir/fake_portal" color-scheme=1 > "$scratch/portal.out" &
sleep 1
shoot dark
