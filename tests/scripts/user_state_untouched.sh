#!/usr/bin/env bash
# Shows that the main job and the tests leave the user's saved state of the program as it was, byte
# for byte, in the orders that once lost it:
#   1. a main job (tools/run.sh without a display) killed hard, it and its wine processes (kill -9),
#      while a second one starts; the second runs to its end;
#   2. a main job killed hard, then the program used by hand in the user's prefix (a work file
#      opened, so that its recent list changes, and the program closed), then a main job beside
#      tools/test.sh (ctest args: TEST_ARGS, by default the demonstration's suite);
#   3. a test program that clears the saved state, started in the user's prefix: it refuses and
#      says why.
# The user's state is compared before and after each order as the export of
# HKEY_CURRENT_USER\Software\QuillMere (wine's reg export) and as the prefix's registry files. The
# user here is a stand-in prefix, build/user-check/wineprefix, named to every main job by WINEPREFIX
# as a user names theirs; the program is used by hand only there. The default user's prefix,
# build/wineprefix, is never run in: its registry files are compared over the whole check.
# Usage: tests/scripts/user_state_untouched.sh [ctest args for the tests beside the main job]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
if [ $# -gt 0 ]; then TEST_ARGS=("$@"); else TEST_ARGS=(-R '^test_demo$'); fi
WORK="$ROOT/build/user-check"
USER_PREFIX="$WORK/wineprefix"
DEFAULT_PREFIX="$ROOT/build/wineprefix"
BIN="$ROOT/build/x86_64-release/bin"

say() { echo "user-check: $*"; }
fail() { echo "user-check: FAILED: $*" >&2; exit 1; }

"$ROOT/tools/setup.sh" >/dev/null || fail "setting up the machine failed (tools/setup.sh)"
"$ROOT/tools/build.sh" x86_64 Release KEST test_demo >/dev/null || fail "building KEST.exe and the demonstration failed"
source "$ROOT/tools/wine-env.sh"
DEMO_PREFIX="$(kest_use_own_prefix demo; echo "$WINEPREFIX")"
mkdir -p "$WORK"

# The registry files of a prefix, hashed; "none" where there is no prefix.
registry_files() {
  if [ -d "$1" ]; then (cd "$1" && sha256sum ./*.reg); else echo none; fi
}

# The script's own display, where the stand-in user uses the program.
fifo="$(mktemp -u)"; mkfifo "$fifo"
kest_xvfb 1280x1024x24 3>"$fifo" >/dev/null 2>&1 &
XVFB=$!
read -r num <"$fifo"; rm -f "$fifo"
USER_DISPLAY=":$num"
STARTED=()   # the sessions of the main jobs and test runs started here
cleanup() {
  local sid pid
  for sid in "${STARTED[@]}"; do
    for pid in $(ps -e -o pid=,sid= | awk -v s="$sid" '$2 == s { print $1 }'); do kill "$pid" 2>/dev/null || true; done
  done
  WINEPREFIX="$USER_PREFIX" wineserver -k >/dev/null 2>&1 || true
  kill "$XVFB" 2>/dev/null || true
}
trap cleanup EXIT
default_before="$(registry_files "$DEFAULT_PREFIX")"

# Wine in the stand-in user's prefix, on the script's display.
as_user() { WINEPREFIX="$USER_PREFIX" DISPLAY="$USER_DISPLAY" "$@"; }

# The user's prefix, made as tools/run.sh with a display makes it when there is none. The script's
# display has no window manager: as in the tests' prefixes, wine's windows are left unmanaged there,
# so that closing the program does not stall.
rm -rf "$WORK/wineprefix"
(export WINEPREFIX="$USER_PREFIX" DISPLAY="$USER_DISPLAY"; kest_make_prefix) || fail "making the user's prefix failed"
as_user wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 ||
  fail "leaving wine's windows unmanaged in the user's prefix failed"

# The user's state as it stands: the export into $1.export, then the registry files into $1.files
# (wine's own start for the export writes to them). Wine's server there has ended first, so that
# the files hold what it held.
user_state() {
  user_export "$1"
  registry_files "$USER_PREFIX" >"$1.files"
}
user_export() {
  as_user wineserver -w
  as_user wine64 reg export 'HKCU\Software\QuillMere' "Z:${1//\//\\}.export" /y >/dev/null 2>&1 || : >"$1.export"
  as_user wineserver -w
}

export_text() { iconv -f UTF-16LE -t UTF-8 "$1" 2>/dev/null | tr -d '\r'; }

# Whether the state now is the one saved under $1; says so with the figures, fails otherwise.
same_state() {
  local name="$1" what="$2" now="$WORK/now"
  registry_files "$USER_PREFIX" >"$now.files"
  user_export "$now"
  local export_same=no files_same=no
  cmp -s "$name.export" "$now.export" && export_same=yes
  cmp -s "$name.files" "$now.files" && files_same=yes
  say "$what: registry export of HKCU\\Software\\QuillMere identical: $export_same" \
      "($(wc -c <"$name.export") bytes before, $(wc -c <"$now.export") after);" \
      "the prefix's registry files identical: $files_same"
  if [ $export_same != yes ] || [ $files_same != yes ]; then
    diff <(export_text "$name.export") <(export_text "$now.export") | head -40 >&2 || true
    diff "$name.files" "$now.files" >&2 || true
    fail "$what changed the user's saved state"
  fi
  # The export just made is the one the next check compares with.
  registry_files "$USER_PREFIX" >"$name.files"
}

# The program used by hand in the user's prefix: started with a work file (a copy of the sample,
# named $1), its main window awaited, closed as a user closes it (WM_CLOSE), its end awaited.
use_by_hand() {
  local file="$WORK/$1.kest" kest rc=0
  cp "$ROOT/samples/table.kest" "$file"
  as_user wine64 "$BIN/KEST.exe" "-input=Z:${file//\//\\}" </dev/null >/dev/null 2>&1 &
  kest=$!
  DISPLAY="$USER_DISPLAY" timeout 120 xdotool search --sync --onlyvisible --name "^$1\.kest - Kest\$" >/dev/null ||
    fail "KEST.exe showed no window with $1 within 120 s"
  as_user wine64 taskkill /im KEST.exe >/dev/null 2>&1 || true
  timeout 120 tail --pid="$kest" -f /dev/null || fail "KEST.exe did not close within 120 s of being asked"
  wait "$kest" || rc=$?
  [ $rc = 0 ] || fail "KEST.exe closed with status $rc"
}

# The process's start, in clock ticks since the machine started.
started_at() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | awk '{ print $20 }'; }

# Kills a main job hard (kill -9): the processes of its session, and its wine processes, which
# leave the session (those in the demonstration's prefix, and only those started before the
# process named second, a main job started since). Again until none is left.
kill_hard() {
  local sid="$1" since="${2:-}" pid left round start
  [ -z "$since" ] || since="$(started_at "$since")"
  for round in $(seq 1 50); do
    left=0
    for pid in $(ps -e -o pid=,sid= | awk -v s="$sid" '$2 == s { print $1 }'); do
      kill -9 "$pid" 2>/dev/null && left=1
    done
    for pid in $(grep -lzxF "WINEPREFIX=$DEMO_PREFIX" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
      start="$(started_at "$pid")"
      [ -n "$start" ] || continue
      [ -n "$since" ] && [ "$start" -ge "$since" ] && continue
      kill -9 "$pid" 2>/dev/null && left=1
    done
    [ $left = 0 ] && return 0
    sleep 0.1
  done
  return 1
}

# A main job started in a session of its own, as a user with WINEPREFIX naming their prefix starts
# it; its session id (its process id) in the variable named first, its output in $WORK/<name>.log.
start_main_job() {
  local -n into=$1
  setsid env -u DISPLAY WINEPREFIX="$USER_PREFIX" "$ROOT/tools/run.sh" >"$WORK/$2.log" 2>&1 &
  into=$!
  STARTED+=("$into")
}

# Waits until the main job's demonstration is under way: KEST.exe started by it runs.
await_demonstration() {
  local sid="$1" waited=0
  until ps -e -o sid=,args= | awk -v s="$sid" '$1 == s' | grep -q 'KEST\.exe'; do
    kill -0 "$sid" 2>/dev/null || fail "the main job ended before its demonstration started: $(tail -n 5 "$WORK/$2.log")"
    [ $waited -lt 600 ] || fail "the main job's demonstration did not start KEST.exe within 300 s"
    sleep 0.5; waited=$((waited + 1))
  done
  sleep 3   # a little into the demonstration: the program has its window and its job
}

use_by_hand first-use
user_state "$WORK/used"
export_text "$WORK/used.export" | grep -q 'first-use\.kest' || fail "the program used by hand saved no recent file"

say "order 1: a main job killed hard while a second one starts"
start_main_job first killed-first
await_demonstration "$first" killed-first
start_main_job second second
kill_hard "$first" "$second" || fail "the first main job's processes did not end"
say "the first main job and its wine processes killed (kill -9); the second one runs"
rc=0; wait "$second" || rc=$?
[ $rc = 0 ] && grep -q '^Converted table' "$WORK/second.log" ||
  fail "the second main job failed (status $rc): $(tail -n 20 "$WORK/second.log")"
same_state "$WORK/used" "order 1"

say "order 2: a main job killed hard, the program used by hand, a main job beside tools/test.sh ${TEST_ARGS[*]}"
start_main_job killed killed-second
await_demonstration "$killed" killed-second
kill_hard "$killed" || fail "the main job's processes did not end"
use_by_hand second-use
user_state "$WORK/reused"
cmp -s "$WORK/used.export" "$WORK/reused.export" && fail "using the program by hand changed none of its saved state"
export_text "$WORK/reused.export" | grep -q 'second-use\.kest' || fail "the program used by hand again saved no recent file"
start_main_job beside beside
setsid env -u DISPLAY "$ROOT/tools/test.sh" x86_64 "${TEST_ARGS[@]}" >"$WORK/tests.log" 2>&1 &
tests=$!
STARTED+=("$tests")
rc=0; wait "$beside" || rc=$?
[ $rc = 0 ] && grep -q '^Converted table' "$WORK/beside.log" ||
  fail "the main job beside the tests failed (status $rc): $(tail -n 20 "$WORK/beside.log")"
rc=0; wait "$tests" || rc=$?
[ $rc = 0 ] || fail "tools/test.sh x86_64 ${TEST_ARGS[*]} beside the main job failed (status $rc): $(tail -n 20 "$WORK/tests.log")"
same_state "$WORK/reused" "order 2"

say "order 3: a test program that clears the saved state, started in the user's prefix"
rc=0
as_user wine64 "$ROOT/build/x86_64-release/tests/demo/test_demo.exe" </dev/null >"$WORK/refused.log" 2>&1 || rc=$?
[ $rc != 0 ] && grep -q 'kest-test-prefix' "$WORK/refused.log" ||
  fail "the demonstration run in the user's prefix did not refuse (status $rc): $(tail -n 20 "$WORK/refused.log")"
say "it refused: $(grep -m1 -o 'this wine prefix has no .*, the mark of a prefix made for the tests' "$WORK/refused.log")"
same_state "$WORK/reused" "order 3"

default_after="$(registry_files "$DEFAULT_PREFIX")"
[ "$default_before" = "$default_after" ] || fail "the registry files of $DEFAULT_PREFIX changed during the check"
say "the registry files of $DEFAULT_PREFIX identical over the whole check: yes ($(head -c 40 <<<"$default_before" | tr '\n' ' ')...)"
say "passed"
