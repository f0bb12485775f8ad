#!/usr/bin/env bash
# Runs one Windows program under the wine prefix that WINEPREFIX names (used by ctest); without
# one named, a test program runs in its target's tests prefix (tools/wine-env.sh), never in the
# user's. Started by hand in a prefix of our own, it claims the prefix while the program runs, as
# a test run does: a test run started meanwhile waits for it instead of ending its program.
# wine's own service processes start with the first program and outlive it; they
# inherit its file descriptors, so the program writes to a file of ours, never to
# the caller's pipe, which would otherwise stay open until the services end.
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
if [ -z "${DISPLAY:-}" ]; then
  echo "wine-run: no DISPLAY; run the tests through tools/test.sh" >&2
  exit 1
fi
if [ -z "$KEST_PREFIX_NAMED" ]; then kest_tests_prefix_for "$1"; fi
# A run that claimed the prefix (tools/test.sh, the main job) holds it already.
if kest_is_own_prefix; then
  kest_claim_prefix || { echo "wine-run: cannot claim the wine prefix $WINEPREFIX" >&2; exit 1; }
fi
if [ -z "$KEST_PREFIX_NAMED" ]; then
  kest_make_prefix || { echo "wine-run: making the tests prefix $WINEPREFIX failed" >&2; exit 1; }
  kest_prefix_fonts
fi
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
limit=()
if [ -n "${KEST_RUN_TIME_LIMIT:-}" ]; then limit=(kest_run_limited "$KEST_RUN_TIME_LIMIT"); fi
test_program=0
if [[ "$(basename "$1")" == test_* ]]; then test_program=1; fi

program_file() { stat -c '%s bytes, written %y' "$1" 2>/dev/null || echo "missing"; }
server_before="$(kest_prefix_server_pids | xargs)"
file_before="$(program_file "$1")"
loader="$(kest_wine_for "$1")"
started=$SECONDS
"${limit[@]}" "$loader" "$@" </dev/null >"$out" 2>&1
rc=$?
took=$((SECONDS - started))
cat "$out"
# A test program always prints its first test: one that ended without it has failed, whatever its
# status. A wineserver that goes while its programs run (another run's "wineserver -k" on the same
# prefix, a crash) ends each of them with status 1, or even 0, and not a word.
if [ $rc = 0 ] && [ $test_program = 1 ] && ! grep -q '^\[==========\] Running' "$out"; then
  rc=1
fi
# A test program that failed before it printed its first test says nothing of why: what the run
# can tell is added. Another program's status is its caller's to judge.
if [ $rc != 0 ] && [ $test_program = 1 ] && ! grep -q '^\[==========\] Running' "$out"; then
  lines="$(grep -c '' "$out")"
  echo "wine-run: $1 ended with status $rc after $took s before any test started ($lines lines of output," \
       "loader $loader, $(file -b "$1" 2>/dev/null | cut -c1-40))" >&2
  server_after="$(kest_prefix_server_pids | xargs)"
  if [ -z "$server_before" ]; then
    echo "wine-run: no wineserver served the prefix $WINEPREFIX when the program started" >&2
  elif [ "$server_after" != "$server_before" ]; then
    echo "wine-run: the wineserver of the prefix (process $server_before) ended while the program ran" \
         "(now: ${server_after:-none}); a wineserver that goes ends its programs with status 1" >&2
  fi
  file_after="$(program_file "$1")"
  if [ "$file_after" != "$file_before" ]; then
    echo "wine-run: the program file changed while it ran: $file_before, now $file_after" >&2
  fi
  if [ -n "${KEST_XVFB_PID:-}" ] && ! kill -0 "$KEST_XVFB_PID" 2>/dev/null; then
    echo "wine-run: the display $DISPLAY (Xvfb $KEST_XVFB_PID) is gone" >&2
  fi
fi
if [ ${#limit[@]} -gt 0 ] && { [ $rc = 124 ] || [ $rc = 137 ]; } && ! grep -q '^\[==========\] .* ran\.' "$out"; then
  # Named here too: a summary that shows only this line still says which test hung.
  last_test="$(grep '^\[ RUN      \] ' "$out" | tail -n 1 | sed 's/^\[ RUN      \] //')"
  echo "wine-run: $1 was stopped after $KEST_RUN_TIME_LIMIT s; the last test it started did not end:" \
       "${last_test:-none started}" >&2
  rc=1
fi
# A test program that dies of a stack overflow can end with status 0 under wine: a test run
# that started but never reported its end has failed.
if [ $rc = 0 ] && grep -q '^\[==========\] Running' "$out" && ! grep -q '^\[==========\] .* ran\.' "$out"; then
  echo "wine-run: $1 ended before its tests finished" >&2
  rc=1
fi
# Under emulation wine can kill a 32-bit program that has already ended on the Windows side when
# its Linux process takes too long to go (status 137): the tests have then all run and reported.
if [ $rc = 137 ] && [ "${KEST_32BIT_EMULATED:-}" = 1 ] && grep -q '^\[==========\] .* ran\.' "$out" &&
   grep -q '^\[  PASSED  \]' "$out" && ! grep -q '^\[  FAILED  \]' "$out"; then
  echo "wine-run: $1 was killed after all its tests had run and passed (status 137): taken as passed" >&2
  rc=0
fi
exit $rc
