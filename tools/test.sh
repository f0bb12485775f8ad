#!/usr/bin/env bash
# Builds the targets (Debug) and runs their tests under wine: tools/test.sh [i686|x86_64|all] [ctest args]
# Without ctest args, every suite named in tests/suites.txt must be there and run, or the run fails.
#
# Nearly every suite drives real windows with real input, so the suites of one target take turns on
# their display (ctest's "display" lock) and a target's run is one long queue that leaves the
# machine mostly idle. With "all" the two targets therefore run side by side, each with its own
# Xvfb and its own wine prefix (input, focus and the registry belong to a prefix's wineserver, so
# two targets in one prefix would type into each other's windows). Their output is prefixed with
# the target's name; each target's whole log is kept in build/<arch>/tests.log.
# A target's prefix is build/wineprefix-tests-<arch>, made for the tests (tools/wine-env.sh), never
# the user's build/wineprefix. One run at a time has a target (its prefix, its build folder and its
# log): a second run of the same target waits, saying so, until the first has ended.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WHICH="${1:-all}"; shift || true
case "$WHICH" in all) ARCHES=(i686 x86_64);; i686|x86_64) ARCHES=("$WHICH");;
  *) echo "usage: $0 [i686|x86_64|all] [ctest args]" >&2; exit 2;; esac
source "$ROOT/tools/wine-env.sh"
# Claimed before the build, each target in the same order, so that two runs never hold one each.
for arch in "${ARCHES[@]}"; do
  kest_use_own_prefix "tests-$arch"
  kest_claim_prefix || { echo "== tests: cannot claim the wine prefix $WINEPREFIX" >&2; exit 1; }
done
"$ROOT/tools/build.sh" "$WHICH" Debug

# The suites ctest knows in a build folder, one per line.
registered_suites() { ctest --test-dir "$1" -N | sed -n 's/^ *Test *#[0-9]*: *//p' | sort; }
expected_suites() { grep -v '^#' "$ROOT/tests/suites.txt" | sed '/^\s*$/d' | sort; }

# Runs one target's suites on a display of its own; returns 1 when anything failed.
run_target() {
  local arch="$1"; shift
  local dir="$ROOT/build/$arch"
  unset KEST_XVFB_PID
  kest_use_own_prefix "tests-$arch"
  trap kest_stop_display EXIT
  if [ "$arch" = i686 ]; then
    if ! kest_loader_runs_32bit; then
      echo "== tests: i686 built, not run: wine's 32-bit loader does not start here (tools/setup.sh" \
           "registers emulation where it can)"
      return 0
    fi
    # wine-run.sh forgives one exit status that only emulation gives (see there).
    if [ -f /proc/sys/fs/binfmt_misc/qemu-i386 ] && grep -q '^enabled' /proc/sys/fs/binfmt_misc/qemu-i386; then
      export KEST_32BIT_EMULATED=1
    fi
  fi
  if ! kest_start_display; then
    echo "== tests: $arch FAILED before any test: starting Xvfb or making the wine prefix failed (above)"
    return 1
  fi
  if ! kest_runs_target "$arch"; then
    echo "== tests: $arch FAILED before any test: its programs do not start in the prefix"
    return 1
  fi
  echo "== tests: $arch"
  local t0=$SECONDS status=0
  ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" "$@" || status=1
  if [ $# = 0 ]; then
    local missing extra
    missing="$(comm -23 <(expected_suites) <(registered_suites "$dir"))"
    extra="$(comm -13 <(expected_suites) <(registered_suites "$dir") | grep '^test_' || true)"
    if [ -n "$missing" ]; then
      echo "== tests: $arch FAILED: suites in tests/suites.txt that were not built or registered:" $missing
      status=1
    fi
    if [ -n "$extra" ]; then
      echo "== tests: $arch: suites not named in tests/suites.txt (add them):" $extra
    fi
  fi
  echo "== tests: $arch took $((SECONDS - t0)) s"
  return $status
}

# The failed cases of a log and the lines that say why, repeated at the end: a long run's middle is
# what an excerpt of its output drops, and that is where ctest prints a failed program's output.
failure_summary() {
  echo "== failed cases and their reasons:"
  grep -E -A 6 ': Failure$' "$1" | head -60 || true
  # The excerpt above stops early when one case fails many times: every place that failed, counted.
  echo "== places that failed, with their counts:"
  grep -E ': Failure$' "$1" | sort | uniq -c || true
  grep -E '^\[  FAILED  \] [A-Za-z_0-9/]+\.[A-Za-z_0-9/]+ \(|^wine-run: |(Timeout|\*\*\*Exception|Failed) +[0-9.]+ sec' "$1" || true
}

# Runs one target in a subshell of its own (its display and exit trap), its output shown with the
# target's name and kept in its log; the verdict goes to build/<arch>/tests.status, since a
# background pipeline reports nothing to the waiting shell.
run_logged() {
  local arch="$1"; shift
  set +e
  ( run_target "$arch" "$@" ) 2>&1 | tee "$ROOT/build/$arch/tests.log" | sed -u "s/^/[$arch] /"
  echo "${PIPESTATUS[0]}" >"$ROOT/build/$arch/tests.status"
}

if [ ${#ARCHES[@]} = 1 ]; then
  rc=0
  ( run_target "${ARCHES[0]}" "$@" ) 2>&1 | tee "$ROOT/build/${ARCHES[0]}/tests.log" || rc=$?
  exit $rc
fi

pids=()
for arch in "${ARCHES[@]}"; do
  rm -f "$ROOT/build/$arch/tests.status"
  run_logged "$arch" "$@" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done
status=0
for arch in "${ARCHES[@]}"; do
  if [ "$(cat "$ROOT/build/$arch/tests.status" 2>/dev/null)" != 0 ]; then
    echo "== tests: $arch FAILED (its whole log: build/$arch/tests.log)"
    failure_summary "$ROOT/build/$arch/tests.log" | sed "s/^/[$arch] /"
    status=1
  fi
done
exit $status
