#!/usr/bin/env bash
# The registration of the stand-in Excel and Word servers in a user's prefix (tools/standins.sh,
# which tools/run.sh with a display runs) leaves a name that another server holds as it was:
#   - in two locales, one where reg.exe prints its labels in German;
#   - when the registration is killed hard (kill -9) before each of its wine calls, and when the
#     call that writes fails; the next registration leaves the name as it was too;
#   - when another server holds the name only in the 32-bit view: the run names it.
# regsvr32 /u then takes away only the stand-in's name and class ids.
# The free name, "Word.Application", leads to the stand-in after each full registration. The
# prefix is a copy of Kest's template made here, without a display: never the user's.
# Usage: standins_test.sh <kest_officestubs.dll of the x86_64 build>
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
DLL="$1"
T="$(mktemp -d)"
export WINEPREFIX="$T/prefix"
cleanup() {
  /usr/lib/wine/wineserver -k >/dev/null 2>&1
  rm -rf "$T"
}
trap cleanup EXIT
source "$ROOT/tests/scripts/checks.sh"
unset DISPLAY KEST_CLAIMED KEST_XVFB_PID KEST_RUN_ID
[ -f "$DLL" ] || die "no stand-in DLL $DLL"

# The prefix: a copy of the template, without the template's mark and Kest's note that it made
# it, as a user's prefix that Kest did not make.
(source "$ROOT/tools/wine-env.sh"; kest_copy_template "$WINEPREFIX") && rm -f "$WINEPREFIX/.kest-ready" ||
  die "copying the template prefix failed"
source "$ROOT/tools/wine-env.sh"
source "$ROOT/tools/standins.sh"
wineserver -p >/dev/null 2>&1 || die "the prefix's wineserver did not start"

# A German locale of the test's own (LOCPATH): wine takes its language from it.
mkdir -p "$T/locale"
localedef -i de_DE -f UTF-8 "$T/locale/de_DE.UTF-8" >"$T/localedef.out" 2>&1 ||
  die "making the German locale failed: $(tail -c 300 "$T/localedef.out")"
GERMAN=(env LOCPATH="$T/locale" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8)
label="$("${GERMAN[@]}" wine64 reg query 'HKCR\txtfile' /ve 2>/dev/null | tr -d '\r' | sed -n 's/^ *\(([^)]*)\).*/\1/p')"
check "reg.exe prints its labels in German in that locale" "$label" "(Standard)"

# The user's own "Excel.Application": a name, a current version and a class id with its server.
HELD='{0BADF00D-1234-4321-8765-0123456789AB}'
for entry in "Excel.Application|/ve|The user's spreadsheet" "Excel.Application\\CLSID|/ve|$HELD" \
  "Excel.Application\\CurVer|/ve|Excel.Application.99" "CLSID\\$HELD|/ve|The user's spreadsheet" \
  "CLSID\\$HELD\\InprocServer32|/ve|C:\\users-own\\spreadsheet.dll"; do
  IFS='|' read -r key value data <<<"$entry"
  wine64 reg add "HKCR\\$key" "$value" /d "$data" /f >/dev/null 2>&1 || die "adding HKCR\\$key failed"
done
# A key's entries as reg export writes them (a fixed format, whatever the language), in the 64-bit
# view unless a second argument, /reg:32, names the 32-bit one; "no entries" where there are none.
entries() {
  rm -f "$T/export.reg"
  wine64 reg export "$1" "Z:${T//\//\\}\\export.reg" /y ${2:+"$2"} >/dev/null 2>&1 || echo "no entries"
  iconv -f UTF-16LE -t UTF-8 "$T/export.reg" 2>/dev/null | tr -d '\r'
}
# The user's name.
users_entries() { entries 'HKCR\Excel.Application'; }
users_entries >"$T/before"
grep -q 'Excel.Application.99' "$T/before" || die "the user's entries are not in the export: $(head -c 300 "$T/before")"
cp "$T/export.reg" "$T/held.reg"
same_as_before() { users_entries | cmp -s "$T/before" - && echo same || echo changed; }
# Each case starts from the user's name as it was, whatever a case before did to it.
restore_name() {
  [ "$(same_as_before)" = changed ] || return 0
  wine64 reg delete 'HKCR\Excel.Application' /f >/dev/null 2>&1
  wine64 reg import "Z:${T//\//\\}\\held.reg" >/dev/null 2>&1 || die "putting the user's name back failed"
}
WORD='{0F054A9D-3C77-47C1-93AC-F5EBB2365CDB}'

# A registration in a session of its own (so that a kill reaches it and all it started), with the
# environment given; its status in $T/status, what it said in $T/said. With KEST_KILL_AT or
# KEST_FAIL_AT, its wine call of that number is killed hard before it runs, or fails.
register() {
  rm -f "$T/status" "$T/said" "$T/calls"
  # shellcheck disable=SC2016
  { setsid -w "$@" bash -c '
    source "$1/tools/wine-env.sh"; source "$1/tools/standins.sh"
    calls="$2/calls"
    wine64() {
      local n=$(($(cat "$calls" 2>/dev/null || echo 0) + 1))
      echo $n >"$calls"
      if [ "$n" = "${KEST_KILL_AT:-}" ]; then kill -9 -- "-$$"; sleep 5; fi
      if [ "$n" = "${KEST_FAIL_AT:-}" ]; then return 1; fi
      /usr/lib/wine/wine64 "$@"
    }
    kest_register_standins "$3"; echo $? >"$2/status"' register "$ROOT" "$T" "$DLL" >/dev/null 2>"$T/said"; } 2>/dev/null
}
says_left() { grep -c -F '"Excel.Application" is registered in' "$T/said"; }

# Full registrations: locale | environment
locales=(
  "C|env LANG=C.UTF-8 LC_ALL=C.UTF-8"
  "German|${GERMAN[*]}"
)
for c in "${locales[@]}"; do
  IFS='|' read -r name environment <<<"$c"
  read -r -a environment <<<"$environment"
  restore_name
  register "${environment[@]}"
  check "$name: the registration ends well" "$(cat "$T/status" 2>/dev/null)" 0
  check "$name: the user's Excel.Application is as it was" "$(same_as_before)" same
  check "$name: the run says that it is left to the user's server" "$(says_left)" 1
  check "$name: Word.Application leads to the stand-in" "$(kest_name_class Word.Application)" "$WORD"
done

# Killed hard before each wine call of the registration, or the one that writes (the first)
# failing; then the next registration.
restore_name
register env
calls="$(cat "$T/calls" 2>/dev/null)"
check "a registration makes wine calls" "$([ "${calls:-0}" -gt 0 ] && echo some)" some
steps=()
for at in $(seq 1 "${calls:-0}"); do steps+=("KILL|$at"); done
steps+=("FAIL|1")
for step in "${steps[@]}"; do
  IFS='|' read -r way at <<<"$step"
  restore_name
  register env "KEST_${way}_AT=$at"
  if [ "$way" = KILL ]; then
    check "killed before call $at: it ended with no status" "$(cat "$T/status" 2>/dev/null)" ""
  else
    check "call $at failing: the registration fails" "$(cat "$T/status" 2>/dev/null)" 1
    check "call $at failing: it says so" "$(grep -c 'registering the stand-in Excel and Word servers .* failed' "$T/said")" 1
  fi
  check "$way at call $at: the user's Excel.Application is as it was" "$(same_as_before)" same
  register env
  check "$way at call $at, then a registration: it ends well" "$(cat "$T/status" 2>/dev/null)" 0
  check "$way at call $at, then a registration: it says that the name is left" "$(says_left)" 1
  check "$way at call $at, then a registration: the user's Excel.Application is as it was" "$(same_as_before)" same
done

# A name held only in the 32-bit view, by a 32-bit server of the user's: the registration writes
# the 64-bit view, which the 64-bit KEST.exe reads, leaves the user's name as it was and says that
# it is there.
HELD32='{0BADF00D-5678-8765-4321-0123456789AB}'
wine64 reg delete 'HKCR\Word.Application' /f >/dev/null 2>&1
for entry in "Word.Application|The user's 32-bit writer" "Word.Application\\CLSID|$HELD32" \
  "CLSID\\$HELD32|The user's 32-bit writer" "CLSID\\$HELD32\\LocalServer32|C:\\users-own\\writer.exe"; do
  IFS='|' read -r key data <<<"$entry"
  wine64 reg add "HKCR\\$key" /ve /d "$data" /f /reg:32 >/dev/null 2>&1 || die "adding HKCR\\$key in the 32-bit view failed"
done
entries 'HKCR\Word.Application' /reg:32 >"$T/before32"
grep -q "$HELD32" "$T/before32" || die "the 32-bit name is not in the export: $(head -c 300 "$T/before32")"
check "the 32-bit name is not in the 64-bit view" "$(kest_name_class Word.Application)" ""
register env
check "32-bit name: the registration ends well" "$(cat "$T/status" 2>/dev/null)" 0
check "32-bit name: the user's Word.Application of the 32-bit view is as it was" \
  "$(entries 'HKCR\Word.Application' /reg:32 | cmp -s "$T/before32" - && echo same || echo changed)" same
check "32-bit name: the run names it, its server and where the 64-bit KEST.exe converts" \
  "$(grep -c -F "\"Word.Application\" is registered in $WINEPREFIX's 32-bit view to another server ($HELD32, C:\\users-own\\writer.exe)" "$T/said")" 1
check "32-bit name: the run says its conversions go to the stand-in" \
  "$(grep -c 'KEST.exe reads the 64-bit view.*conversions to Word Clipboard go to the stand-in' "$T/said")" 1
check "32-bit name: Word.Application of the 64-bit view leads to the stand-in" "$(kest_name_class Word.Application)" "$WORD"
check "32-bit name: the user's Excel.Application is still named once" "$(says_left)" 1

# regsvr32 /u takes away only what is the stand-in's: its name of the 64-bit view and its class
# ids; the user's names in both views and the user's class id are left as they were.
EXCEL='{91EC3AD9-F133-4E17-8E8C-88D056E9599C}'
# key | view ("" the 64-bit one)
kept=("HKCR\\Excel.Application|" "HKCR\\CLSID\\$HELD|" "HKCR\\Word.Application|/reg:32" "HKCR\\CLSID\\$HELD32|/reg:32")
for i in "${!kept[@]}"; do
  IFS='|' read -r key view <<<"${kept[$i]}"
  entries "$key" ${view:+"$view"} >"$T/kept$i"
  grep -q '^\[' "$T/kept$i" || die "no entries of $key $view before the unregistration"
done
wine64 regsvr32 /s /u "Z:${DLL//\//\\}" >/dev/null 2>&1
check "regsvr32 /u ends well" "$?" 0
for i in "${!kept[@]}"; do
  IFS='|' read -r key view <<<"${kept[$i]}"
  check "regsvr32 /u leaves $key${view:+ ($view)} as it was" \
    "$(entries "$key" ${view:+"$view"} | cmp -s "$T/kept$i" - && echo same || echo changed)" same
done
for key in "Word.Application" "CLSID\\$WORD" "CLSID\\$EXCEL"; do
  check "regsvr32 /u takes HKCR\\$key away" "$(entries "HKCR\\$key")" "no entries"
done

checks_end
