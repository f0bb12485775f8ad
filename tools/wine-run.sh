#!/usr/bin/env bash
# Runs one Windows program under the wine prefix that WINEPREFIX names (used by ctest); without
# one named, a test program runs in its target's tests prefix (tools/wine-env.sh), never in the
# user's.
# wine's own service processes start with the first program and outlive it; they
# inherit its file descriptors, so the program writes to a file of ours, never to
# the caller's pipe, which would otherwise stay open until the services end.
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
if [ -z "${DISPLAY:-}" ]; then
  echo "wine-run: no DISPLAY; run the tests through tools/test.sh" >&2
  exit 1
fi
if [ -z "$KEST_PREFIX_NAMED" ]; then
  kest_tests_prefix_for "$1"
  kest_make_prefix || { echo "wine-run: making the tests prefix $WINEPREFIX failed" >&2; exit 1; }
  kest_prefix_fonts
fi
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
limit=()
if [ -n "${KEST_RUN_TIME_LIMIT:-}" ]; then limit=(timeout --kill-after=10 "$KEST_RUN_TIME_LIMIT"); fi
"${limit[@]}" "$(kest_wine_for "$1")" "$@" </dev/null >"$out" 2>&1
rc=$?
cat "$out"
if [ ${#limit[@]} -gt 0 ] && { [ $rc = 124 ] || [ $rc = 137 ]; } && ! grep -q '^\[==========\] .* ran\.' "$out"; then
  echo "wine-run: $1 was stopped after $KEST_RUN_TIME_LIMIT s; the last test it started above did not end" >&2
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
