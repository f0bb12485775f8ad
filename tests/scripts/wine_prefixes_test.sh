#!/usr/bin/env bash
# The wine prefixes of tools/wine-env.sh, in a checkout of its own made here (a copy of the script):
#   - only a prefix with Kest's mark is its own: removed or claimed; one without is left as it is;
#   - a run claims its prefix; a second waits, saying so, until the first has ended, also when the
#     first is killed hard;
#   - a wineserver left behind in the prefix by a run killed hard is stopped, saying so, before the
#     next run's server starts, but only once no program started there by hand runs (the run says
#     which and waits); a display that does not start says why;
#   - a run says what a run killed hard left half made and it cleaned up;
#   - a command run under a time limit ends when its caller is killed hard with its group.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
T="$(mktemp -d)"
mkdir -p "$T/tools" "$T/build" "$T/stub" "$T/wine"
cp "$ROOT/tools/wine-env.sh" "$T/tools/"
# Every process started in the background here leads a session of its own and carries this mark,
# so that all it started (a claim's watcher, what runs under bash -c) is stopped with it.
MARK="KEST_PREFIXES_TEST=$T"
STARTED=()
start() { setsid env "$MARK" "$@" & STARTED+=("$!"); }
stop_started() {
  local pid
  for pid in "${STARTED[@]}"; do kill -9 -- "-$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  STARTED=()
}
source "$ROOT/tests/scripts/checks.sh"
none_marked() { [ -z "$(marked)" ]; }
cleanup() {
  stop_started
  WINEPREFIX="$T/build/wineprefix-left" /usr/lib/wine/wineserver -k >/dev/null 2>&1
  rm -rf "$T"
}
trap cleanup EXIT
# A shell with the copied wine-env.sh sourced, no display, no prefix named and no claim inherited.
CLEAN_ENV=(env -u WINEPREFIX -u DISPLAY -u KEST_XVFB_PID -u KEST_CLAIMED "$MARK")
in_env() { "${CLEAN_ENV[@]}" bash -c "source '$T/tools/wine-env.sh'; $1"; }
await_text() { await grep -q "$2" "$1" 2>/dev/null; }
# What wine writes into a prefix it brought up to date: the time stamp of its set-up file.
this_wines_stamp() { stat -c %Y /usr/share/wine/wine.inf; }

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
start sleep 600; first=${STARTED[-1]}
in_env "kest_use_own_prefix claimed; kest_claim_prefix $first" || echo "FAILED: the first claim"
start "${CLEAN_ENV[@]}" bash -c "source '$T/tools/wine-env.sh'; kest_use_own_prefix claimed; kest_claim_prefix && echo held
  exec sleep 600" >"$T/second.out" 2>"$T/second.err"
await_text "$T/second.err" "process $first) uses the wine prefix $prefix; waiting"
check "a second claim says whom it waits for" "$?" 0
check "a second claim waits while the first run lives" "$(cat "$T/second.out")" ""
kill -9 "$first"; wait "$first" 2>/dev/null
await_text "$T/second.out" '^held$'
check "a second claim has the prefix once the first run was killed hard" "$?" 0
# What was started here, the claims' watchers and what runs under bash -c included, is stopped.
stop_started
await none_marked
check "nothing started by the claims is left running" "$(marked | xargs)" ""

# A server left behind by a run killed hard is stopped before the next one starts its own; the
# prefix is a marked stand-in, ready with its 32-bit half, that needs no wineboot.
prefix="$T/build/wineprefix-left"
mkdir -p "$prefix/drive_c/windows/syswow64" &&
  touch "$prefix/drive_c/kest-test-prefix" "$prefix/.kest-ready" "$prefix/drive_c/windows/syswow64/kernel32.dll" &&
  this_wines_stamp >"$prefix/.update-timestamp"
# The server's folder, named after the prefix's device and inode, as wine names it.
server_folder() {
  local id p
  id="server-$(stat -c '%D' "$prefix")-$(printf '%x' "$(stat -c '%i' "$prefix")")"
  for p in /proc/[0-9]*; do
    case "$(readlink "$p/cwd" 2>/dev/null)" in */"$id") readlink "$p/cwd"; return ;; esac
  done
}
# A stand-in for a wine program of the prefix, as a run finds one: it maps a file of the server's
# folder under a Windows program's name; with "claimed", started under a run's claim of the prefix.
program_in_prefix() {
  local folder
  folder="$(server_folder)"
  touch "$folder/kest-test-map-$1.map"
  start env ${2:+KEST_CLAIMED=" $prefix "} python3 -c 'import mmap, sys, time
f = open(sys.argv[1], "r+b"); f.write(b"x"); f.flush(); m = mmap.mmap(f.fileno(), 1); time.sleep(600)' \
    "$folder/kest-test-map-$1.map" "C:\\windows\\system32\\$1"
  await grep -q -s "kest-test-map-$1.map" "/proc/${STARTED[-1]}/maps" 2>/dev/null ||
    await bash -c "grep -l -s 'kest-test-map-$1.map' /proc/[0-9]*/maps | grep -q ."
}
serves() { WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k0 2>/dev/null; }
run_beside_left() {
  in_env "kest_use_own_prefix left; kest_start_display || exit 1; wineserver -k0 || exit 2; kest_stop_display
    wineserver -w; ! wineserver -k0 || exit 3" >"$T/left.out" 2>&1
  echo $? >"$T/left.status"
}
# What else runs in the prefix beside the server left behind | the run waits for it? | what it says
left_cases=(
  "nothing||a wineserver left behind by an earlier run (killed hard?) serves $prefix; stopping it"
  "a program started by hand|waits|programs that no run of Kest's holds run in the wine prefix $prefix: notepad.exe (process"
  "a program of a run killed hard||programs left behind in $prefix by an earlier run (killed hard?): test_app.exe (process"
)
for c in "${left_cases[@]}"; do
  IFS='|' read -r name waits says <<<"$c"
  rm -f "$T/left.out" "$T/left.status"
  WINEPREFIX="$prefix" setsid /usr/lib/wine/wineserver -p
  await serves
  case "$name" in
    "a program started by hand") program_in_prefix notepad.exe ;;
    "a program of a run killed hard") program_in_prefix test_app.exe claimed ;;
  esac
  run_beside_left &
  if [ -n "$waits" ]; then
    await_text "$T/left.out" "waiting until they have ended"
    check "$name: the run says which programs run and that it waits" "$(grep -c -F "$says" "$T/left.out")" 1
    check "$name: the server still serves it while the program runs" "$(serves && echo serves)" serves
    check "$name: the run has not gone on" "$(cat "$T/left.status" 2>/dev/null)" ""
    stop_started
  fi
  wait $!
  check "$name: the run starts beside the server left behind (status)" "$(cat "$T/left.status")" 0
  check "$name: it says what it found" "$(grep -c -F "$says" "$T/left.out")" 1
  check "$name: it says it stopped that server" "$(grep -c -E 'left behind by an earlier run \(killed hard\?\) serves|stopping the wineserver that served them' "$T/left.out")" 1
  stop_started
  WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k >/dev/null 2>&1; WINEPREFIX="$prefix" /usr/lib/wine/wineserver -w
done

# What a run killed hard left half made is cleaned up, saying so. The template is a marked
# stand-in, "booted" by a stand-in wine that makes only what a ready prefix shows.
printf '#!/bin/sh\nmkdir -p "$WINEPREFIX/drive_c/windows/syswow64" && touch "$WINEPREFIX/system.reg" "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" && echo %s >"$WINEPREFIX/.update-timestamp"\n' \
  "$(this_wines_stamp)" >"$T/wine/wine64"
printf '#!/bin/sh\nexit 0\n' >"$T/wine/wineserver"
chmod +x "$T/wine/wine64" "$T/wine/wineserver"
template="$T/build/wineprefix-template"
# What is left | what the run says
half_cases=(
  "a half-made copy of the template|removing $T/build/wineprefix-half.new, a copy of the template left half made"
  "a half-booted template|the template prefix $template was left half made (by a run killed hard?); making it again"
)
for c in "${half_cases[@]}"; do
  IFS='|' read -r name says <<<"$c"
  rm -rf "$T/build/wineprefix-half" "$T/build/wineprefix-half.new" "$template"
  mkdir -p "$template/drive_c"
  touch "$template/drive_c/kest-template-prefix"
  case "$name" in
    "a half-made copy of the template")
      in_env "PATH='$T/wine':\$PATH; export WINEPREFIX='$template'; kest_make_prefix" >/dev/null 2>&1
      mkdir -p "$T/build/wineprefix-half.new/drive_c" ;;
  esac
  in_env "PATH='$T/wine':\$PATH; kest_use_own_prefix half; kest_make_prefix" >"$T/half.out" 2>&1
  check "$name: the prefix is made (status)" "$?" 0
  check "$name: the run says what it cleaned up" "$(grep -c -F "$says" "$T/half.out")" 1
  check "$name: the prefix is ready and marked" \
    "$(ls "$T/build/wineprefix-half/.kest-ready" "$T/build/wineprefix-half/drive_c/kest-test-prefix" 2>/dev/null | wc -l)" 2
done

# A copy of the template shares wine's system files with it and owns everything else: the
# registry, the spoolers' folders, the files beside. One whose wine is not the one installed now
# is made again (wine would update the system files it shares).
rm -rf "$T/build/wineprefix-half" "$template"
in_env "PATH='$T/wine':\$PATH; export WINEPREFIX='$template'; kest_make_prefix" >/dev/null 2>&1
mkdir -p "$template/drive_c/windows/system32/spool/drivers" "$template/drive_c/windows/winsxs/a" "$template/drive_c/users" &&
  touch "$template/drive_c/windows/system32/spool/drivers/x.dll" "$template/drive_c/windows/winsxs/a/b.dll" \
    "$template/drive_c/windows/win.ini" "$template/drive_c/users/u.txt"
in_env "PATH='$T/wine':\$PATH; kest_use_own_prefix shared; kest_make_prefix" >"$T/shared.out" 2>&1
check "a copy of the template is made (status)" "$?" 0
# file in the template | shared with the copy?
shared_cases=(
  "drive_c/windows/syswow64/kernel32.dll|shared"
  "drive_c/windows/winsxs/a/b.dll|shared"
  "drive_c/windows/system32/spool/drivers/x.dll|own"
  "system.reg|own"
  ".update-timestamp|own"
  "drive_c/windows/win.ini|own"
  "drive_c/users/u.txt|own"
)
for c in "${shared_cases[@]}"; do
  IFS='|' read -r file sharing <<<"$c"
  copy="$T/build/wineprefix-shared/$file"
  if [ ! -f "$copy" ]; then got=missing
  elif [ "$(stat -c %i "$template/$file")" = "$(stat -c %i "$copy")" ]; then got=shared; else got=own; fi
  check "a copy of the template: $file" "$got" "$sharing"
done
echo 1 >"$T/build/wineprefix-shared/.update-timestamp"
in_env "PATH='$T/wine':\$PATH; kest_use_own_prefix shared; kest_make_prefix" >"$T/shared.out" 2>&1
check "a prefix of another wine is made again (status)" "$?" 0
check "it says why" "$(grep -c 'was made by another wine version; making it again' "$T/shared.out")" 1
check "it is this wine's now" "$(cat "$T/build/wineprefix-shared/.update-timestamp")" "$(this_wines_stamp)"

# A command under a time limit ends when its caller is killed hard with the caller's group, though
# the limit put it in a group of its own.
start bash -c "source '$T/tools/wine-env.sh'; kest_run_limited 600 sleep 600"
caller=${STARTED[-1]}
await bash -c "ps -e -o ppid=,args= | grep -q '^ *[0-9]* *sleep 600$'"
limited="$(ps -e -o pid=,args= | awk '$2 == "sleep" && $3 == "600" { print $1 }' | while read -r p; do
  if grep -q -s -z -x -F "$MARK" "/proc/$p/environ"; then echo "$p"; fi; done | xargs)"
check "the limited command runs in a group of its own" "$([ -n "$limited" ] && [ "$(ps -o pgid= -p "$limited" | xargs)" != "$caller" ] && echo own)" own
kill -9 -- "-$caller"; wait "$caller" 2>/dev/null
await bash -c "! kill -0 $limited 2>/dev/null"
check "the limited command ends with its caller killed hard" "$(kill -0 "$limited" 2>/dev/null && echo runs || echo ended)" ended
STARTED=()

# A display that does not start says why.
printf '#!/bin/sh\necho "stand-in Xvfb: no screens found" >&2\nexit 1\n' >"$T/stub/Xvfb"
chmod +x "$T/stub/Xvfb"
in_env "PATH='$T/stub':\$PATH; kest_use_own_prefix left; kest_start_display" >"$T/xvfb.out" 2>&1
check "a display that does not start fails the run" "$?" 1
check "it says why" "$(grep -c 'Xvfb did not start: stand-in Xvfb: no screens found' "$T/xvfb.out")" 1

checks_end
