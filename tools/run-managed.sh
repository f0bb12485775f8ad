#!/usr/bin/env bash
# Runs one Windows test program under a window manager (openbox): a screen of its own with the
# manager on it, and a prefix of its own in which wine lets the manager manage its windows (the
# X11 driver's "Managed" set to Y; the tests prefix itself keeps N): made as the tests prefix is,
# or a copy of a prefix of the user's that WINEPREFIX names. The program learns the manager's name
# from KEST_WINDOW_MANAGER.
# Usage: tools/run-managed.sh <program.exe> [arguments...]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
# Without a prefix named, the tests prefix of the program's target, never the user's.
[ -n "$KEST_PREFIX_NAMED" ] || kest_tests_prefix_for "$1"
kest_prefix_ready || { echo "run-managed: no wine prefix $WINEPREFIX yet; run the tests through tools/test.sh" >&2; exit 1; }
command -v openbox >/dev/null || { echo "run-managed: openbox is not installed (tools/setup.sh installs it)" >&2; exit 1; }
work="$(mktemp -d)"
fifo="$work/display"; mkfifo "$fifo"
kest_xvfb 1280x1024x24 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r num < "$fifo"
manager=""
cleanup() {
  WINEPREFIX="$work/prefix" wineserver -k >/dev/null 2>&1 || true
  if [ -n "$manager" ]; then kill "$manager" 2>/dev/null || true; fi
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=":$num"
# Its own configuration folder: nothing of a user's openbox settings is read or written.
XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" openbox --sm-disable >"$work/openbox.log" 2>&1 &
manager=$!
# The manager is there once it has named the current desktop on the root window.
for _ in $(seq 1 100); do
  xdotool get_desktop >/dev/null 2>&1 && break
  kill -0 "$manager" 2>/dev/null || { echo "run-managed: openbox ended at its start:" >&2; cat "$work/openbox.log" >&2; exit 1; }
  sleep 0.1
done
xdotool get_desktop >/dev/null 2>&1 || { echo "run-managed: openbox did not start within 10 s" >&2; exit 1; }
if ! kest_is_own_prefix; then
  cp -a "$WINEPREFIX" "$work/prefix" || { echo "run-managed: cannot copy the wine prefix $WINEPREFIX" >&2; exit 1; }
else
  # One of our own (a target's tests prefix) is made again as it was made (the template, wine's
  # fonts), never copied: the suites running beside this one write there meanwhile (a driver
  # test's job folder and its jobs), and this program would open what a copy caught of them as
  # jobs a killed copy left behind.
  kest_copy_template "$work/prefix" "A prefix made for one test program by tools/run-managed.sh." ||
    { echo "run-managed: cannot make a prefix for the program from the template" >&2; exit 1; }
fi
export WINEPREFIX="$work/prefix" KEST_WINDOW_MANAGER=openbox
kest_prefix_fonts
wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d Y /f >/dev/null 2>&1 ||
  { echo "run-managed: cannot set Managed in the copy of the prefix" >&2; exit 1; }
"$(dirname "${BASH_SOURCE[0]}")/wine-run.sh" "$@"
