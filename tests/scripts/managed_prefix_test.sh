#!/usr/bin/env bash
# tools/run-managed.sh runs its program in a prefix made afresh from the template, never in a copy of
# the target's tests prefix, where the suites beside it write meanwhile: a job folder that a driver
# test named in the tests prefix, with a job in it, is not opened by the program there (the
# floating-bar suite's first test then counts one document, its own, as in CI it did not).
# It runs in a checkout of its own made here (copies of the scripts, the target's build), with a
# template and a tests prefix of its own: never the user's prefix or the real tests prefix.
# Usage: managed_prefix_test.sh <the x86_64 build folder>
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD_DIR="$(cd "$1" && pwd)"
T="$(mktemp -d)"
mkdir -p "$T/tools" "$T/build" "$T/run"
MARK="KEST_MANAGED_PREFIX_TEST=$T"
unset KEST_CLAIMED KEST_XVFB_PID KEST_RUN_ID
source "$ROOT/tests/scripts/checks.sh"
cleanup() {
  local pid
  for pid in $(marked); do kill -9 "$pid" 2>/dev/null; done
  WINEPREFIX="$T/build/wineprefix-tests-x86_64" /usr/lib/wine/wineserver -k >/dev/null 2>&1
  rm -rf "$T"
}
trap cleanup EXIT

[ -f "$BUILD_DIR/tests/test_app.exe" ] || die "no $BUILD_DIR/tests/test_app.exe"
cp "$ROOT/tools/run-managed.sh" "$ROOT/tools/wine-env.sh" "$ROOT/tools/wine-run.sh" "$T/tools/"
ln -s "$BUILD_DIR" "$T/build/x86_64"
# The checkout's template: a copy of the real one, made first where there is none.
(source "$ROOT/tools/wine-env.sh"; export WINEPREFIX="$KEST_TEMPLATE_PREFIX"; unset DISPLAY; kest_make_prefix &&
  kest_copy_own_prefix "$KEST_TEMPLATE_PREFIX" "$T/build/wineprefix-template") || die "copying the template prefix failed"

# The checkout's tests prefix, as a driver test leaves it while it runs: the job folder it named,
# with a whole job in it written before the program starts.
export WINEPREFIX="$T/build/wineprefix-tests-x86_64"
source "$T/tools/wine-env.sh"
(unset DISPLAY; kest_make_prefix && kest_prefix_fonts) || die "making the tests prefix failed"
user="$(id -un)"
env "$MARK" wine64 reg add 'HKLM\Software\QuillMere\KEST' /v Temp /t REG_SZ \
  /d "C:\\users\\$user\\Temp\\kest-driver-test-1-1" /f >/dev/null 2>&1 || die "naming the driver test's job folder failed"
jobs="$WINEPREFIX/drive_c/users/$user/Temp/kest-driver-test-1-1"
mkdir -p "$jobs" && cp "$ROOT/samples/report.kest" "$jobs/00000101.kest" && touch -d '1 hour ago' "$jobs/00000101.kest" ||
  die "writing the driver test's job failed"
/usr/lib/wine/wineserver -w

cd "$T/run"
env "$MARK" KEST_RUN_TIME_LIMIT=600 "$T/tools/run-managed.sh" "$BUILD_DIR/tests/test_app.exe" \
  --gtest_filter='ProgramFloatingBarTest.*' >"$T/run/log.txt" 2>&1
rc=$?
grep -E '^\[  (PASSED|FAILED) |Failure|in vain|run-managed:|wine-run:' "$T/run/log.txt" | head -n 12
[ $rc = 0 ] || die "the floating-bar suite's first test failed in the managed prefix (status $rc)"
echo "ok: the program did not see the tests prefix's job folder"
