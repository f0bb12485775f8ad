#!/usr/bin/env bash
# The wine prefixes of tools/wine-env.sh, in a checkout of its own made here (a copy of the script):
#   - only a prefix with Kest's mark is its own: removed or claimed; one without is left as it is;
#   - a run claims its prefix; a second waits, saying so, until the first has ended, also when the
#     first is killed hard;
#   - a wineserver left behind in the prefix by a run killed hard is stopped, saying so, before the
#     next run's server starts; a display that does not start says why.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
T="$(mktemp -d)"
mkdir -p "$T/tools" "$T/build" "$T/stub"
cp "$ROOT/tools/wine-env.sh" "$T/tools/"
STARTED=()
cleanup() {
  local pid
  for pid in "${STARTED[@]}"; do kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  WINEPREFIX="$T/build/wineprefix-left" /usr/lib/wine/wineserver -k >/dev/null 2>&1
  rm -rf "$T"
}
trap cleanup EXIT
failures=0
check() {
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAILED: $1: expected $3, got $2"; failures=$((failures + 1)); fi
}
# A shell with the copied wine-env.sh sourced, no display and no prefix named.
in_env() { env -u WINEPREFIX -u DISPLAY -u KEST_XVFB_PID bash -c "source '$T/tools/wine-env.sh'; $1"; }
# Waits until the file holds the text, up to a limit; the verdict is judged from a last look.
await_text() {
  local i
  for i in $(seq 1 300); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  grep -q "$2" "$1" 2>/dev/null
}

# What is at build/wineprefix-<name> (or the path) | own? | removal allowed?
cases=(
  "missing|wineprefix-missing||own|removed"
  "marked|wineprefix-marked|drive_c/kest-test-prefix|own|removed"
  "unmarked, named as Kest names its own|wineprefix-users|drive_c/windows|users|kept"
  "the template unmarked|wineprefix-template|drive_c/kest-test-prefix|users|kept"
  "the template marked|wineprefix-template|drive_c/kest-template-prefix|own|removed"
  "outside build/|../user-prefix|drive_c/windows|users|kept"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name dir file own removal <<<"$c"
  prefix="$T/build/$dir"
  rm -rf "$prefix"
  if [ -n "$file" ]; then mkdir -p "$prefix/$(dirname "$file")" && touch "$prefix/$file" "$prefix/system.reg"; fi
  got="$(in_env "export WINEPREFIX='$prefix'; kest_is_own_prefix && echo own || echo users")"
  check "$name: whose" "$got" "$own"
  in_env "export WINEPREFIX='$prefix'; kest_remove_own_prefix" 2>"$T/removal.err"
  if [ -z "$file" ] || [ ! -e "$prefix" ]; then got=removed; else got=kept; fi
  check "$name: removal" "$got" "$removal"
  if [ "$removal" = kept ]; then
    check "$name: says why it is kept" "$(grep -c 'has no mark' "$T/removal.err")" 1
    in_env "export WINEPREFIX='$prefix'; kest_make_prefix; kest_prefix_fonts; kest_claim_prefix" 2>"$T/claim.err" && got=claimed || got=refused
    check "$name: a run refuses it as its own" "$got" refused
    check "$name: left as it was" "$(cd "$prefix" && find . | sort | tr '\n' ' ')" \
      "$(printf '%s\n' . ./drive_c "./$(dirname "$file")" "./$file" ./system.reg | sort -u | tr '\n' ' ')"
  fi
done

# Claims: a run that has the prefix keeps a second waiting until it has ended, here killed hard.
prefix="$T/build/wineprefix-claimed"
sleep 600 & first=$!; STARTED+=("$first")
in_env "kest_use_own_prefix claimed; kest_claim_prefix $first" || echo "FAILED: the first claim"
in_env "kest_use_own_prefix claimed; kest_claim_prefix && echo held; exec sleep 600" >"$T/second.out" 2>"$T/second.err" &
STARTED+=("$!")
await_text "$T/second.err" "process $first) uses the wine prefix $prefix; waiting"
check "a second claim says whom it waits for" "$?" 0
check "a second claim waits while the first run lives" "$(cat "$T/second.out")" ""
kill -9 "$first"; wait "$first" 2>/dev/null
await_text "$T/second.out" '^held$'
check "a second claim has the prefix once the first run was killed hard" "$?" 0

# A server left behind by a run killed hard is stopped before the next one starts its own; the
# prefix is a marked stand-in, ready with its 32-bit half, that needs no wineboot.
prefix="$T/build/wineprefix-left"
mkdir -p "$prefix/drive_c/windows/syswow64" &&
  touch "$prefix/drive_c/kest-test-prefix" "$prefix/.kest-ready" "$prefix/drive_c/windows/syswow64/kernel32.dll"
WINEPREFIX="$prefix" setsid /usr/lib/wine/wineserver -p
in_env "kest_use_own_prefix left; kest_start_display || exit 1; wineserver -k0 || exit 2; kest_stop_display
  wineserver -w; ! wineserver -k0 || exit 3" >"$T/left.out" 2>&1
check "a run starts beside the server a run killed hard left (status)" "$?" 0
check "it says it stopped that server" "$(grep -c 'left behind by an earlier run' "$T/left.out")" 1

# A display that does not start says why.
printf '#!/bin/sh\necho "stand-in Xvfb: no screens found" >&2\nexit 1\n' >"$T/stub/Xvfb"
chmod +x "$T/stub/Xvfb"
in_env "PATH='$T/stub':\$PATH; kest_use_own_prefix left; kest_start_display" >"$T/xvfb.out" 2>&1
check "a display that does not start fails the run" "$?" 1
check "it says why" "$(grep -c 'Xvfb did not start: stand-in Xvfb: no screens found' "$T/xvfb.out")" 1

echo "$failures failed"
[ $failures = 0 ]
