# Sourced after tools/wine-env.sh: registers the stand-in "Excel.Application" and "Word.Application"
# servers (hosts/officestubs) in the user's prefix, WINEPREFIX, without writing over a name that
# another server holds there.
#
# The stand-in DLL decides which names are free itself, through the registry's own calls
# (DllInstall "free-names"): a held name is never written, so no step of the registration, stopped
# or failed, can leave it changed. Which names lead to the stand-ins is read back afterwards from
# class ids alone, never from labels that reg.exe prints in the user's language.

# name | the stand-in's class id (hosts/officestubs/StubServer.cpp) | the conversions that use it
KEST_STANDINS=(
  "Excel.Application|{91EC3AD9-F133-4E17-8E8C-88D056E9599C}|Excel (a new sheet), Excel File and Excel Clipboard"
  "Word.Application|{0F054A9D-3C77-47C1-93AC-F5EBB2365CDB}|Word Clipboard"
)

# The data of a key's default value of HKEY_CLASSES_ROOT, empty where there is none; in the
# 64-bit view unless a second argument, /reg:32, names the 32-bit one (HKLM\Software\Wow6432Node\
# Classes under wine). reg.exe prints "<label>    <type>    <data>", the label in the user's
# language: the data is what follows the type.
kest_class_value() {
  { wine64 reg query "HKCR\\$1" /ve ${2:+"$2"} 2>/dev/null || true; } | tr -d '\r' |
    awk -F '    ' '{ for (i = 2; i < NF; i++) if ($i ~ /^REG_[A-Z_]+$/) { print $(i + 1); exit } }'
}

# The class id a name leads to (in the view the second argument names), empty where it leads to none.
kest_name_class() { kest_class_value "$1\\CLSID" ${2:+"$2"} | grep -o -m1 '^{[0-9A-Fa-f-]\{36\}}$' || true; }

# The server of a class id (in the view the second argument names), in-process or local; empty
# where it names none.
kest_class_server() {
  local server
  server="$(kest_class_value "CLSID\\$1\\InprocServer32" ${2:+"$2"})"
  [ -n "$server" ] || server="$(kest_class_value "CLSID\\$1\\LocalServer32" ${2:+"$2"})"
  printf '%s' "$server"
}

# Registers the stand-ins from the DLL named (a host path); names a name left to another server
# and whatever failed on standard error. Status 0 when both class ids are registered.
kest_register_standins() {
  local dll="$1" standin name own targets held server
  if ! wine64 regsvr32 /s /n /i:free-names "Z:${dll//\//\\}" >/dev/null 2>&1; then
    echo "run: registering the stand-in Excel and Word servers ($dll) in $WINEPREFIX failed; a name that another" \
      "server holds there was not written" >&2
    return 1
  fi
  for standin in "${KEST_STANDINS[@]}"; do
    IFS='|' read -r name own targets <<<"$standin"
    held="$(kest_name_class "$name")"
    if [ "${held^^}" = "$own" ]; then
      # The stand-in has the name in the 64-bit view, which the 64-bit KEST.exe reads; a 32-bit
      # server of the user's keeps the name in the 32-bit view, where 32-bit programs find it.
      held="$(kest_name_class "$name" /reg:32)"
      [ -n "$held" ] && [ "${held^^}" != "$own" ] || continue
      server="$(kest_class_server "$held" /reg:32)"
      case "${server,,}" in *kest_officestubs.dll) continue ;; esac
      echo "run: \"$name\" is registered in $WINEPREFIX's 32-bit view to another server ($held${server:+, $server})," \
        "which is left as it is for 32-bit programs; the 64-bit KEST.exe reads the 64-bit view, where the stand-in" \
        "now holds the name, so its conversions to $targets go to the stand-in, not to that server" >&2
      continue
    fi
    if [ -z "$held" ]; then
      echo "run: \"$name\" leads to no class id in $WINEPREFIX: its entries there are left as they are, and" \
        "conversions to $targets find no server" >&2
      continue
    fi
    server="$(kest_class_server "$held")"
    case "${server,,}" in *kest_officestubs.dll) continue ;; esac
    echo "run: \"$name\" is registered in $WINEPREFIX to another server ($held${server:+, $server}): it is left" \
      "to it, and conversions to $targets go to that server, not to the stand-in" >&2
  done
}
