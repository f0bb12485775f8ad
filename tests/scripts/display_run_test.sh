#!/usr/bin/env bash
# The main job with a display (tools/run.sh) ends what it started and nothing of the user's:
#   - KEST.exe closed (Alt+F4, a close as File > Exit sends), or the command interrupted (SIGINT,
#     SIGTERM, SIGHUP): a program the user started in the prefix meanwhile still runs with its
#     window, the command says that it left it, and none of the command's programs is left;
#   - with nothing else running there, nothing of the run is left once the command has returned.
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

for f in KEST.exe printhost.exe; do [ -f "$BUILD_DIR/bin/$f" ] || die "no $BUILD_DIR/bin/$f"; done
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
serves() { wineserver -k0 2>/dev/null; }
find_main_window() { kest="$(xdotool search --onlyvisible --name '(^| - )Kest$' 2>/dev/null | head -n 1)" && [ -n "$kest" ]; }

# How the command ends | the user's program that runs beside it (its loader), if any
# A command interrupted leaves its printed job, which the next start opens again before the command
# finds the main window (then titled after the job): the cases after SIGTERM start so.
cases=(
  "closed|"
  "closed|wine64"
  "SIGTERM|wine"
  "SIGINT|"
  "SIGHUP|wine64"
)
for c in "${cases[@]}"; do
  IFS='|' read -r how loader <<<"$c"
  name="$how${loader:+, $loader notepad beside it}"
  start_run
  LIMIT=3000 await run_shows_job
  kill -0 "$RUN" 2>/dev/null || die "$name: the command ended before it showed the job: $(tail -n 5 "$T/run.err")"
  [ -z "$loader" ] || start_user_program "$loader"
  case "$how" in
    closed)
      # Brought to the front with a click on its status bar (notepad covers the rest), then closed.
      # A search fails when a window it reads goes meanwhile: looked for again until found.
      kest=""
      await find_main_window || die "$name: KEST.exe's main window was not found"
      height="$(xdotool getwindowgeometry "$kest" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\)/\1/p')"
      xdotool mousemove --window "$kest" 200 "$((height - 8))" click 1 sleep 0.5 key --clearmodifiers alt+F4
      expected=0 ;;
    SIGTERM) kill -TERM "$RUN"; expected=143 ;;
    SIGINT) kill -INT "$RUN"; expected=130 ;;
    SIGHUP) kill -HUP "$RUN"; expected=129 ;;
  esac
  await run_ended || die "$name: the command did not end within a minute"
  rc=0; wait "$RUN" || rc=$?
  check "$name: the command's status" "$rc" "$expected"
  check "$name: no program of the command's is left" "$(kest_process)" 0
  if [ -n "$loader" ]; then
    check "$name: the command says that it left the user's program" \
      "$(grep -c 'left running in .*, since this command did not start them: notepad.exe (process' "$T/run.err")" 1
    check "$name: it names the user's program once" \
      "$(grep 'left running in' "$T/run.err" | grep -o '(process [0-9]*)' | wc -l)" 1
    check "$name: the user's program still runs" "$([ -n "$(notepad_process)" ] && echo runs)" runs
    check "$name: its window is still there" \
      "$(xdotool search --onlyvisible --name 'Notepad' >/dev/null 2>&1 && echo shown)" shown
    check "$name: the prefix's wineserver still serves it" "$(serves && echo serves)" serves
    # The user closes it; the server then ends by itself.
    kill "$(notepad_process | sed 's/.*process \([0-9]*\))/\1/')" 2>/dev/null
    LIMIT=300 await eval '! serves'
    check "$name: once the user's program has ended, the prefix's wineserver ends by itself" "$(serves && echo serves)" ""
  else
    check "$name: nothing of the command is left: no wineserver" "$(serves && echo serves)" ""
    check "$name: nothing of the command is left: no wine process in the prefix" \
      "$(grep -l -s -F "/$(kest_server_folder)/" /proc/[0-9]*/maps | wc -l)" 0
    check "$name: it says nothing of programs left" "$(grep -c 'left running' "$T/run.err")" 0
  fi
  wait "$USER_PROGRAM" 2>/dev/null
  USER_PROGRAM=""
done

checks_end
