#!/usr/bin/env bash
# The main job: set up, build what users run (Release, x86_64), make the wine prefix and install
# the Kest printer there with the program's own installer.
# - With a display (DISPLAY set): register the stand-in Excel and Word servers (a name another
#   server holds is never written), start KEST.exe on the display, print the sample report through
#   the print host and the driver, and leave the job open in the program for the user to lay a
#   table over the page and convert it. The command returns when the program is closed, having
#   stopped what it started; the user's own programs in the prefix keep running.
# - Without one: run the whole demonstration on Xvfb (printer, print job, hand-over, a table laid
#   with the mouse, conversion to every target with the stand-in Excel and Word servers) and print
#   the converted text and the paths of the screenshots. The demonstration runs in a wine prefix of
#   its own, build/wineprefix-demo, never in the user's (tools/wine-env.sh): whatever it changes
#   there, and however this command ends, the user's saved state of the program is not touched.
#   One main job at a time has that prefix: a second one waits, saying so, until the first has
#   ended; a server that one killed hard left behind there is stopped before the next one starts.
# Whatever fails is named on standard error, and the status is then not 0.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ARCH=x86_64
BUILD="$ROOT/build/$ARCH-release"
BIN="$BUILD/bin"
REPORT="$ROOT/samples/demo-report.txt"

fail() { echo "run: $*" >&2; exit 1; }

"$ROOT/tools/setup.sh" || fail "setting up the machine failed (tools/setup.sh)"
source "$ROOT/tools/wine-env.sh"

if [ -z "${DISPLAY:-}" ]; then
  kest_use_own_prefix demo
  # Before the build: a second main job neither builds nor runs while the first one does.
  kest_claim_prefix || fail "cannot claim the wine prefix $WINEPREFIX for this main job"
  # Only the demonstration and what it starts (the program, the driver, the print host, the
  # stand-in servers): Release builds leave test programs out unless they are named.
  "$ROOT/tools/build.sh" "$ARCH" Release test_demo || fail "building the demonstration failed"
  log="$(mktemp)"
  demo=""
  # However the command ends (a kill, Ctrl+C, a failure): the demonstration, the programs it
  # started and the display stopped.
  finish() {
    trap - INT TERM HUP
    if [ -n "$demo" ]; then kill "$demo" 2>/dev/null || true; fi
    rm -f "$log"
    kest_stop_display
  }
  trap finish EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  trap 'exit 129' HUP
  kest_start_display >"$log" 2>&1 || { cat "$log" >&2; fail "starting Xvfb or making the wine prefix failed"; }
  # What it did beyond the usual (a server left behind stopped, the prefix made) is said.
  grep '^wine-env: ' "$log" >&2 || true
  out="$BUILD/tests/demo"
  mkdir -p "$out"
  cd "$out"
  status=0
  # The demonstration starts the program as on its first start: it clears the program's saved
  # state in its own prefix (a run before may have left it changed).
  # In the background, so that a signal to this command is handled at once, not when it ends.
  "$ROOT/tools/wine-run.sh" "$out/test_demo.exe" >"$log" 2>&1 &
  demo=$!
  wait "$demo" || status=$?
  demo=""
  cp "$log" "$out/demo.log"
  # The converted table and the screenshots, as host paths.
  awk '/^Converted table/ { shown = 1 } shown && !/^\[/' "$log" | sed 's|Z:\\|/|; s|\\|/|g'
  if [ "$status" != 0 ]; then
    # Each failed check with its message: the step of the demonstration that went wrong and why.
    causes="$(awk '/: error: |: Failure$/ { shown = 1 } /^\[/ { shown = 0 } shown' "$log")"
    if [ -n "$causes" ]; then
      echo "$causes" >&2
      fail "the demonstration failed (status $status) at the checks above; its whole output is in $out/demo.log"
    fi
    grep -v fixme "$log" | tail -n 30 >&2 || true
    fail "the demonstration failed (status $status) without a failed check (it ended early); its whole output is in $out/demo.log"
  fi
  grep -q '^Converted table' "$log" || fail "the demonstration printed no converted table; its output is in $out/demo.log"
  exit 0
fi

"$ROOT/tools/build.sh" "$ARCH" Release KEST printhost sessionend kest_officestubs ||
  fail "building the program failed"
kest_make_prefix || fail "making the wine prefix $WINEPREFIX failed"
kest_prefix_fonts
source "$ROOT/tools/standins.sh"
# What this command starts carries its id, which wine hands on to the programs they start: they are
# told apart from the user's own programs in the prefix, which it never ends.
export KEST_RUN_ID="$BASHPID.$(date +%s%N)"
server_running_before=0
if wineserver -k0 >/dev/null 2>&1; then
  server_running_before=1
else
  # A server that ended a moment ago (the program closed just before) may still be saving the
  # prefix: a program started meanwhile would meet it going and end without a word.
  for _ in $(seq 1 120); do
    [ -n "$(kest_prefix_server_pids)" ] || break
    sleep 0.5
  done
fi
kest=""
kest_log=""
# The program's own end when the run ends without the user closing it (a signal, a failure): the
# session's end, as at a log-off, which KEST.exe meets as File > Exit without its questions and
# where it gives the user's default printer back. Signals go to it only then: it runs in a session
# of its own, away from the terminal's Ctrl+C, so a command killed hard leaves it running.
program_alive() { local state; state="$(ps -o stat= -p "$1" 2>/dev/null)" && [ "${state:0:1}" != Z ]; }
end_program() {
  local waited rc=0
  program_alive "$kest" || return 0
  echo "run: ending KEST.exe as a session's end ends it (it gives the default printer back)" >&2
  timeout --kill-after=5 90 "$(kest_wine_for "$BIN/sessionend.exe")" "$BIN/sessionend.exe" "$win_program" 60 \
    </dev/null >/dev/null || rc=$?
  # Refused (a dialog open, a document kept): the user has a minute to answer or close it.
  if [ $rc != 2 ]; then
    for waited in $(seq 1 120); do
      program_alive "$kest" || return 0
      sleep 0.5
    done
  fi
  echo "run: KEST.exe did not end at the session's end; it is stopped (the default printer comes back at its next start)" >&2
  kill "$kest" 2>/dev/null || true
  for waited in $(seq 1 20); do
    program_alive "$kest" || return 0
    sleep 0.5
  done
  kill -KILL "$kest" 2>/dev/null || true
}
# However the command ends (the program closed, a failure, Ctrl+C, a signal): after a close nothing
# is stopped; otherwise KEST.exe ends as above and the print host is stopped. Whatever else runs in
# the prefix is the user's and keeps running, named: the user's own programs, and the programs Kest
# opened for the user (a spreadsheet a conversion left open, a browser). The prefix's wineserver,
# with wine's services, goes only where this command started it and nothing else runs there; it
# ends by itself, so that a program the user starts meanwhile keeps it. A command killed hard
# (kill -9, its process group too) leaves KEST.exe running until it is closed, and the server ends
# by itself after the last program.
stop_started() {
  local programs opened waited=0
  trap - INT TERM HUP
  if [ -n "$kest" ]; then
    end_program
    kest_stop_run_programs KEST.exe printhost.exe ||
      echo "run: programs this command started in $WINEPREFIX did not end: $(kest_run_programs_named KEST.exe printhost.exe | xargs)" >&2
  fi
  if [ -n "$kest_log" ]; then rm -f "$kest_log"; fi
  # After a close also a copy of KEST.exe that a print job started meanwhile: the job is shown there.
  opened="$(kest_prefix_programs run | { grep -v -i '^sessionend\.exe (' || true; } | paste -sd, - | sed 's/,/, /g')"
  programs="$(kest_prefix_programs not-run | paste -sd, - | sed 's/,/, /g')"
  if [ -n "$opened" ]; then
    echo "run: left running in $WINEPREFIX, since Kest opened them for you: $opened; the prefix's wineserver stays for them" >&2
  fi
  if [ -n "$programs" ]; then
    echo "run: left running in $WINEPREFIX, since this command did not start them: $programs; the prefix's" \
      "wineserver stays for them" >&2
  fi
  [ -z "$opened$programs" ] || return 0
  [ "$server_running_before" = 0 ] || return 0
  while wineserver -k0 >/dev/null 2>&1; do
    programs="$(kest_prefix_programs | paste -sd, - | sed 's/,/, /g')"
    if [ -n "$programs" ]; then
      echo "run: started in $WINEPREFIX while this command ended: $programs; the prefix's wineserver stays for them" >&2
      return
    fi
    if [ $waited -ge 120 ]; then
      echo "run: the wineserver of $WINEPREFIX still runs 60 s after the last program there ended; stop it with:" \
        "WINEPREFIX='$WINEPREFIX' wineserver -k" >&2
      return
    fi
    sleep 0.5
    waited=$((waited + 1))
  done
}
trap stop_started EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
# One server for all the steps below, instead of one started anew for each. It ends by itself two
# seconds after the last program in the prefix has ended, wine's services with it.
if [ "$server_running_before" = 0 ]; then wineserver -p2; fi
program="$BIN/KEST.exe"
win_program="Z:${program//\//\\}"
# The stand-in "Excel.Application" and "Word.Application" servers, so that the first conversion
# finds "Excel". A name another server holds in the prefix is left to it (tools/standins.sh).
kest_register_standins "$BUILD/hosts/officestubs/kest_officestubs.dll" || fail "the stand-in servers are not registered"
# The program's own installer: the printer, its port and the values the driver reads ("Temp",
# "Path"). An installed printer is kept: the installer runs only where there is none.
if ! wine64 reg query 'HKLM\System\CurrentControlSet\Control\Print\Printers\Kest Printer' >/dev/null 2>&1; then
  "$ROOT/tools/wine-run.sh" "$program" /NoUI /InstallPrinter >/dev/null ||
    fail "installing Kest Printer (KEST.exe /NoUI /InstallPrinter) failed with status $?"
fi
# The stand-ins' call log, when KEST_STUB_LOG names a file (a host path becomes wine's path of it).
if [ -n "${KEST_STUB_LOG:-}" ]; then
  echo "run: the stand-in Excel and Word servers log the calls of each conversion to $KEST_STUB_LOG"
  case "$KEST_STUB_LOG" in /*) export KEST_STUB_LOG="Z:${KEST_STUB_LOG//\//\\}";; esac
fi
# What wine says of the program is kept for the moment, so that a start that fails says why.
kest_log="$(mktemp)"
setsid "$(kest_wine_for "$program")" "$program" </dev/null >"$kest_log" 2>&1 &
kest=$!
# The job goes to the copy started above once its main window is there; a copy still starting
# would not be found and the job would open in a second one.
# Looked for again and again: a search fails, instead of waiting, when a window it reads goes
# meanwhile (the splash screen). The title names a document once one is open: a job an earlier
# run left when it was killed is opened again at the start.
started=$SECONDS
until xdotool search --onlyvisible --name '(^| - )Kest$' >/dev/null 2>&1; do
  if ! kill -0 "$kest" 2>/dev/null; then
    status=0
    wait "$kest" || status=$?
    kest=""
    fail "KEST.exe ($win_program) ended with status $status before it showed its main window;" \
      "wine's last lines of it: $(tail -n 5 "$kest_log" | cut -c1-200 | paste -sd'|' -)"
  fi
  [ $((SECONDS - started)) -lt 120 ] || fail "KEST.exe ($win_program) showed no main window within 120 s"
  sleep 0.5
done
# The driver writes the job into the installed job folder and starts the installed program with
# it, which hands it to the copy started above.
"$ROOT/tools/wine-run.sh" "$BIN/printhost.exe" -noregistry "Z:${REPORT//\//\\}" >/dev/null ||
  fail "printing the sample report through the print host failed"
# The copy the driver started hands the job over and ends: the job is shown once it has ended.
started=$SECONDS
while program_alive "$kest" && kest_run_programs_named KEST.exe | grep -v -q "(process $kest)\$"; do
  [ $((SECONDS - started)) -lt 120 ] || fail "the printed sample did not reach KEST.exe within 120 s"
  sleep 0.5
done
echo "run: KEST.exe ($win_program) shows the printed sample; drag a table over it, then convert."
echo "run: this command returns when the program is closed."
status=0
wait "$kest" || status=$?
kest=""
[ "$status" = 0 ] || fail "KEST.exe ended with status $status"
