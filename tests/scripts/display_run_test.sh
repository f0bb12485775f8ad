#!/usr/bin/env bash
# The main job with a display (tools/run.sh) ends what it started and nothing of the user's:
#   - KEST.exe closed (Alt+F4, a close as File > Exit sends), or the command interrupted (SIGINT,
#     SIGTERM, SIGHUP, Ctrl+C to its whole process group): a program the user started in the prefix
#     meanwhile still runs with its window, and so does a program KEST.exe started for the user
#     (it carries the command's environment); the command names them, and none of the command's
#     programs is left;
#   - with nothing else running there, nothing of the run is left once the command has returned;
#   - the user's default printer ("User Printer") is the default again after every end: at once
#     after a close or an interruption, after KEST.exe is closed when the command was killed hard
#     (KEST.exe keeps running then), and at the next run's close when KEST.exe itself was killed.
# It runs in a checkout of its own made here (copies of the scripts and the sample, the target's
# build, set-up and build stand-ins that do nothing), in a user's prefix that is a copy of Kest's
# template, on an Xvfb of its own: never in the user's prefix or on the user's display.
# Usage: display_run_test.sh <the x86_64 build folder>
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD_DIR="$(cd "$1" && pwd)"
T="$(mktemp -d)"
PREFIX="$T/prefix"
mkdir -p "$T/tools" "$T/samples" "$T/build"
# Every process started here carries this mark, so that all of it is stopped at the end.
MARK="KEST_DISPLAY_RUN_TEST=$T"
unset KEST_CLAIMED KEST_XVFB_PID KEST_RUN_ID KEST_STUB_LOG
export WINEPREFIX="$PREFIX"
source "$ROOT/tests/scripts/checks.sh"
XVFB=""
cleanup() {
  local pid
  for pid in $(marked); do kill -9 "$pid" 2>/dev/null; done
  /usr/lib/wine/wineserver -k >/dev/null 2>&1
  [ -z "$XVFB" ] || kill "$XVFB" 2>/dev/null
  rm -rf "$T"
}
trap cleanup EXIT

for f in KEST.exe printhost.exe sessionend.exe; do [ -f "$BUILD_DIR/bin/$f" ] || die "no $BUILD_DIR/bin/$f"; done
cp "$ROOT/tools/run.sh" "$ROOT/tools/wine-env.sh" "$ROOT/tools/wine-run.sh" "$ROOT/tools/standins.sh" "$T/tools/"
cp "$ROOT/samples/demo-report.txt" "$T/samples/"
printf '#!/bin/sh\nexit 0\n' >"$T/tools/setup.sh"
cp "$T/tools/setup.sh" "$T/tools/build.sh"
chmod +x "$T/tools/"*.sh
ln -s "$BUILD_DIR" "$T/build/x86_64-release"

source "$ROOT/tools/wine-env.sh"
(unset DISPLAY; kest_copy_template "$PREFIX") || die "copying the template prefix failed"
fifo="$T/displayfd"
mkfifo "$fifo"
kest_xvfb 1280x1024x24 3>"$fifo" >/dev/null 2>&1 &
XVFB=$!
read -r num <"$fifo" || die "Xvfb did not start"
export DISPLAY=":$num"

# The command as a user starts it in a terminal, in a session of its own, every signal delivered:
# a command started in the background of a script ignores Ctrl+C's, and one under nohup (as this
# test may be) the hang-up.
RUN=""
start_run() {
  # Emptied first: the last run's words must not pass for this one's.
  : >"$T/run.out"
  : >"$T/run.err"
  setsid env --default-signal "$MARK" "$T/tools/run.sh" >"$T/run.out" 2>"$T/run.err" &
  RUN=$!
}
run_shows_job() { grep -q 'shows the printed sample' "$T/run.out" || ! kill -0 "$RUN" 2>/dev/null; }
run_ended() { ! kill -0 "$RUN" 2>/dev/null; }
USER_PROGRAM=""
# The user's own program in the prefix, started as a user starts it: notepad's window awaited.
start_user_program() {
  setsid env "$MARK" "$@" notepad >/dev/null 2>&1 &
  USER_PROGRAM=$!
  await xdotool search --onlyvisible --name 'Notepad' >/dev/null 2>&1 || die "notepad showed no window"
}
notepad_process() { kest_prefix_programs | grep -i -o 'notepad.exe (process [0-9]*)' | head -n 1; }
kest_process() { kest_prefix_programs | grep -c -i 'kest.exe\|printhost.exe'; }
kest_pid() { kest_prefix_programs | sed -n 's/^KEST.exe (process \([0-9]*\))$/\1/ip' | head -n 1; }
serves() { wineserver -k0 2>/dev/null; }
kest_has_keys() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$kest" ]; }
find_main_window() { kest="$(xdotool search --onlyvisible --name '(^| - )Kest$' 2>/dev/null | head -n 1)" && [ -n "$kest" ]; }
# The question before closing while printing goes to Kest: a small window titled "Kest".
question_box() {
  local w h
  for w in $(xdotool search --onlyvisible --name '^Kest$' 2>/dev/null); do
    # A window gone meanwhile has no geometry.
    h="$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\)/\1/p')"
    [ "${h:-9999}" -lt 400 ] && return 0
  done
  return 1
}
# Closes KEST.exe as the user does: a click on its status bar brings it to the front (notepad may
# cover the rest), Alt+F4, and Yes to the question, typed again should it have come before the box
# had the keyboard.
close_kest() {
  local height tries
  kest=""
  await find_main_window || { echo "FAILED: $1: KEST.exe's main window was not found"; return 1; }
  height="$(xdotool getwindowgeometry "$kest" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\)/\1/p')"
  xdotool mousemove --window "$kest" 200 "$((height - 8))" click 1
  # Alt+F4 only once the click has given KEST.exe the keyboard: else it closes the window that had it.
  await kest_has_keys || { echo "FAILED: $1: the click on KEST.exe's status bar did not give it the keyboard"; return 1; }
  xdotool key --clearmodifiers alt+F4
  await question_box || { echo "FAILED: $1: no question before closing"; return 1; }
  for tries in 1 2 3 4 5; do
    xdotool key --clearmodifiers y
    LIMIT=50 await eval '! question_box' && return 0
  done
  echo "FAILED: $1: the question before closing stayed"
}
# The default printer as the prefix's registry keeps it once its wineserver has ended.
default_printer() {
  awk '/^\[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\Windows\]/ { f = 1; next } /^\[/ { f = 0 }
       f && /^"Device"="/ { sub(/^"Device"="/, ""); sub(/,.*/, ""); print }' "$PREFIX/user.reg"
}
# A program KEST.exe starts for the user (a spreadsheet a conversion left open, a browser) inherits
# KEST.exe's environment: notepad started with it stands for one.
start_opened_program() {
  local pid envs
  pid="$(kest_pid)"
  [ -n "$pid" ] || die "$1: KEST.exe's process was not found"
  mapfile -d '' envs <"/proc/$pid/environ" || die "$1: KEST.exe's environment was not read"
  setsid env -i "${envs[@]}" "$MARK" wine64 notepad >/dev/null 2>&1 &
  USER_PROGRAM=$!
  await xdotool search --onlyvisible --name 'Notepad' >/dev/null 2>&1 || die "$1: notepad showed no window"
}
# The user's own default printer: another printer than Kest's.
wine64 reg add 'HKCU\Software\Microsoft\Windows NT\CurrentVersion\Devices' /v 'User Printer' /d 'winspool,LPT1:' /f \
  >/dev/null 2>&1 || die "the user's printer was not entered"
wine64 reg add 'HKCU\Software\Microsoft\Windows NT\CurrentVersion\Windows' /v Device /d 'User Printer,winspool,LPT1:' /f \
  >/dev/null 2>&1 || die "the user's default printer was not set"
wineserver -w
check "the user's default printer before the first run" "$(default_printer)" "User Printer"

# How the command ends | the user's program that runs beside it (its loader), or "opened" for one
# KEST.exe started | the default printer once everything has ended.
# KEST.exe killed stands for a crash: the default stays Kest's until the next run closes, which
# also opens the job the killed one left (the main window is then titled after it).
cases=(
  "closed||User Printer"
  "closed|wine64|User Printer"
  "SIGTERM|wine|User Printer"
  "SIGINT||User Printer"
  "SIGHUP|wine64|User Printer"
  "Ctrl+C||User Printer"
  "closed|opened|User Printer"
  "SIGTERM|opened|User Printer"
  "the command's group killed hard||User Printer"
  "KEST.exe killed||Kest Printer"
  "closed||User Printer"
)
for c in "${cases[@]}"; do
  IFS='|' read -r how loader printer <<<"$c"
  name="$how${loader:+, $loader notepad beside it}"
  start_run
  LIMIT=3000 await run_shows_job
  kill -0 "$RUN" 2>/dev/null || die "$name: the command ended before it showed the job: $(tail -n 5 "$T/run.err")"
  case "$loader" in
    "") ;;
    opened) start_opened_program "$name" ;;
    *) start_user_program "$loader" ;;
  esac
  kest_left=0
  case "$how" in
    closed) close_kest "$name"; expected=0 ;;
    SIGTERM) kill -TERM "$RUN"; expected=143 ;;
    SIGINT) kill -INT "$RUN"; expected=130 ;;
    SIGHUP) kill -HUP "$RUN"; expected=129 ;;
    # The terminal's Ctrl+C reaches every process of the command's group.
    Ctrl+C) kill -INT -- "-$RUN"; expected=130 ;;
    "the command's group killed hard") kill -KILL -- "-$RUN"; expected=137; kest_left=1 ;;
    "KEST.exe killed") kill -KILL "$(kest_pid)"; expected=1 ;;
  esac
  await run_ended || die "$name: the command did not end within a minute"
  rc=0; wait "$RUN" || rc=$?
  check "$name: the command's status" "$rc" "$expected"
  if [ $kest_left = 1 ]; then
    # As README says: KEST.exe keeps running until the user closes it.
    check "$name: KEST.exe still runs" "$(kest_process)" 1
    close_kest "$name"
    LIMIT=300 await eval '[ "$(kest_process)" = 0 ]'
  fi
  check "$name: no program of the command's is left" "$(kest_process)" 0
  if [ -n "$loader" ]; then
    if [ "$loader" = opened ]; then
      check "$name: the command says that it left the program Kest opened" \
        "$(grep -c 'left running in .*, since Kest opened them for you: notepad.exe (process' "$T/run.err")" 1
    else
      check "$name: the command says that it left the user's program" \
        "$(grep -c 'left running in .*, since this command did not start them: notepad.exe (process' "$T/run.err")" 1
    fi
    check "$name: it names the program once" \
      "$(grep 'left running in' "$T/run.err" | grep -o '(process [0-9]*)' | wc -l)" 1
    check "$name: the program still runs" "$([ -n "$(notepad_process)" ] && echo runs)" runs
    check "$name: its window is still there" \
      "$(xdotool search --onlyvisible --name 'Notepad' >/dev/null 2>&1 && echo shown)" shown
    check "$name: the prefix's wineserver still serves it" "$(serves && echo serves)" serves
    # The user closes it; the server then ends by itself.
    kill "$(notepad_process | sed 's/.*process \([0-9]*\))/\1/')" 2>/dev/null
    LIMIT=300 await eval '! serves'
    check "$name: once the program has ended, the prefix's wineserver ends by itself" "$(serves && echo serves)" ""
  else
    LIMIT=300 await eval '! serves'
    check "$name: nothing of the command is left: no wineserver" "$(serves && echo serves)" ""
    check "$name: nothing of the command is left: no wine process in the prefix" \
      "$(grep -l -s -F "/$(kest_server_folder)/" /proc/[0-9]*/maps | wc -l)" 0
    check "$name: it says nothing of programs left" "$(grep -c 'left running' "$T/run.err")" 0
  fi
  check "$name: the default printer afterwards" "$(default_printer)" "$printer"
  wait "$USER_PROGRAM" 2>/dev/null
  USER_PROGRAM=""
done

checks_end
