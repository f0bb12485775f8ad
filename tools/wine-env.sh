# Sourced by the scripts that run Windows programs: the wine prefix, no downloads of the .NET and
# HTML engines, no debug noise.
#
# The user's prefix is the one WINEPREFIX names, else build/wineprefix: tools/run.sh with a display
# runs KEST.exe there, and the user's saved state of the program lives there. A prefix of the user's
# that is there is used as it is (wine's settings untouched); one that is missing is made with
# wineboot and wine's defaults. The tests, the headless demonstration, the benchmark and the sample
# print each run in a prefix of their own, build/wineprefix-<name> (kest_use_own_prefix), never in
# the user's; such a prefix carries the mark drive_c/kest-test-prefix, without which a test refuses
# to clear the program's saved state (tests/support/TestPrefix.h). Only a prefix with Kest's mark
# (that one, or the template's own) is ever removed or made again: one without it, wherever it is,
# is the user's.
KEST_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KEST_PREFIX_NAMED="${WINEPREFIX:+1}"
export WINEPREFIX="${WINEPREFIX:-$KEST_ROOT/build/wineprefix}"
KEST_OWN_MARK=drive_c/kest-test-prefix
# Every prefix of our own is a copy of this one, made once with wineboot and never run in. It
# carries a mark of its own, which its copies do not.
KEST_TEMPLATE_PREFIX="$KEST_ROOT/build/wineprefix-template"
KEST_TEMPLATE_MARK=drive_c/kest-template-prefix

export WINEDEBUG="${WINEDEBUG:--all}"
# A crashing program ends at once instead of waiting for a debugger that nobody attends.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winedbg.exe=d}"
export WINEARCH=win64
export PATH="/usr/lib/wine:$PATH"   # wineserver lives beside the loaders

# The prefix of our own for a test run, demonstration or benchmark: build/wineprefix-<name>.
kest_use_own_prefix() { export WINEPREFIX="$KEST_ROOT/build/wineprefix-$1"; }

# True when WINEPREFIX carries the mark Kest gives what it made for itself: the template its own,
# every other prefix of ours the tests' mark.
kest_prefix_marked() {
  if [ "$WINEPREFIX" = "$KEST_TEMPLATE_PREFIX" ]; then
    [ -f "$WINEPREFIX/$KEST_TEMPLATE_MARK" ]
  else
    [ -f "$WINEPREFIX/$KEST_OWN_MARK" ]
  fi
}

# True when WINEPREFIX is one of our own prefixes (the template included): named build/wineprefix-
# <name>, and either not there yet or marked. A prefix there without the mark is the user's,
# whatever its name: it is never removed or made again.
kest_is_own_prefix() {
  local name="${WINEPREFIX#"$KEST_ROOT/build/wineprefix-"}"
  [ "$name" != "$WINEPREFIX" ] && [ -n "$name" ] && [[ "$name" != */* ]] || return 1
  [ ! -e "$WINEPREFIX" ] || kest_prefix_marked
}

# Removes a prefix of our own; refuses, saying so, for one without Kest's mark.
kest_remove_own_prefix() {
  [ -e "$WINEPREFIX" ] || return 0
  if ! kest_prefix_marked; then
    echo "wine-env: $WINEPREFIX has no mark of a prefix Kest made ($([ "$WINEPREFIX" = "$KEST_TEMPLATE_PREFIX" ] &&
      echo "$KEST_TEMPLATE_MARK" || echo "$KEST_OWN_MARK")): it is left as it is; remove it yourself to have" \
      "Kest make it again" >&2
    return 1
  fi
  rm -rf "$WINEPREFIX"
}

# The tests' prefix of the target a Windows program was built for (PE32+: x86_64), for a test
# program run without a prefix named (tools/wine-run.sh and tools/run-8bit.sh started by hand).
kest_tests_prefix_for() {
  if file -b "$1" | grep -q 'PE32+'; then kest_use_own_prefix tests-x86_64; else kest_use_own_prefix tests-i686; fi
}

# True when wine's 32-bit loader starts: the kernel runs 32-bit programs, or emulation does
# (tools/setup.sh registers it). Says nothing yet about the prefix; see kest_runs_target.
kest_loader_runs_32bit() { /usr/lib/wine/wine --version >/dev/null 2>&1; }

# True when the prefix has its 32-bit half; one made while the loader could not start has none.
kest_prefix_has_32bit() { [ -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; }

# True when a real program of the target starts in the prefix and reports (build/<arch>/bin/
# kest_probe.exe, which the build makes); says why not on standard error otherwise. Called
# directly, never in $(...): a subshell would run the caller's exit trap and stop the display.
kest_runs_target() {
  local probe="$KEST_ROOT/build/$1/bin/kest_probe.exe"
  if [ ! -f "$probe" ]; then
    echo "no $probe: build the $1 target first" >&2
    return 1
  fi
  local out rc=0
  out="$(mktemp)"
  "$(kest_wine_for "$probe")" "$probe" </dev/null >"$out" 2>&1 || rc=$?
  if [ $rc = 0 ] && grep -q '^kest_probe: ' "$out"; then
    rm -f "$out"
    return 0
  fi
  echo "$probe did not start (status $rc): $(head -c 300 "$out")" >&2
  rm -f "$out"
  return 1
}

# The loader for a Windows executable: the 64-bit one for PE32+, the 32-bit one otherwise.
kest_wine_for() {
  if file -b "$1" | grep -q 'PE32+'; then echo wine64; else echo wine; fi
}

# Ready when made, and made with its 32-bit half wherever the 32-bit loader starts now. The user's
# prefix is only ever run in by x86_64 programs: it is never made again for its 32-bit half.
# .kest-ready is written by Kest into what it made, the user's prefix that it made included.
kest_prefix_ready() {
  [ -f "$WINEPREFIX/.kest-ready" ] || return 1
  kest_is_own_prefix || return 0
  if ! kest_prefix_has_32bit && kest_loader_runs_32bit; then
    echo "wine-env: the prefix $WINEPREFIX was made without its 32-bit half; making it again" >&2
    return 1
  fi
  if ! kest_prefix_of_this_wine; then
    echo "wine-env: the prefix $WINEPREFIX was made by another wine version; making it again" >&2
    return 1
  fi
}

# True when the prefix was brought up to date by the wine installed now: wine writes the time stamp
# of its set-up file into .update-timestamp, and would otherwise update the prefix's system files,
# which copies of our own prefixes share (kest_copy_own_prefix).
KEST_WINE_INF=/usr/share/wine/wine.inf
kest_prefix_of_this_wine() {
  [ -f "$KEST_WINE_INF" ] || return 0
  [ "$(head -c 40 "$WINEPREFIX/.update-timestamp" 2>/dev/null | tr -dc 0-9)" = "$(stat -c %Y "$KEST_WINE_INF")" ]
}

# wineboot into WINEPREFIX; says why on failure. With "unmanaged" (the template of our own
# prefixes, which run on Xvfb without a window manager) wine's windows are left unmanaged:
# unmanaged windows keep hide and destroy from stalling there. A prefix made for the user keeps
# wine's default, so that a window manager on their display manages the program's windows.
kest_boot_prefix() {
  local out rc=0
  mkdir -p "$WINEPREFIX" || { echo "wine-env: cannot make the folder $WINEPREFIX" >&2; return 1; }
  out="$(mktemp)"
  wine64 wineboot -i >"$out" 2>&1 || rc=$?
  if [ $rc = 0 ] && [ "${1:-}" = unmanaged ]; then
    wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >>"$out" 2>&1 || rc=$?
  fi
  wineserver -w
  if [ $rc != 0 ] || [ ! -f "$WINEPREFIX/system.reg" ] || [ ! -d "$WINEPREFIX/drive_c/windows" ]; then
    echo "wine-env: wineboot in $WINEPREFIX failed (status $rc): $(grep -v fixme "$out" | tail -c 600)" >&2
    rm -f "$out"
    return 1
  fi
  rm -f "$out"
  if kest_loader_runs_32bit && ! kest_prefix_has_32bit; then
    echo "wine-env: the new prefix $WINEPREFIX has no 32-bit half although the 32-bit loader starts" >&2
  fi
  touch "$WINEPREFIX/.kest-ready"
}

# Makes the template of our own prefixes once, under its lock; says why on failure.
kest_make_template() {
  mkdir -p "$(dirname "$KEST_TEMPLATE_PREFIX")" || return 1
  (
    flock 8
    if ! kest_prefix_ready; then
      if [ -f "$WINEPREFIX/$KEST_TEMPLATE_MARK" ] && [ ! -f "$WINEPREFIX/.kest-ready" ]; then
        echo "wine-env: the template prefix $WINEPREFIX was left half made (by a run killed hard?); making it again" >&2
      fi
      kest_remove_own_prefix || exit 1
      # Marked before wineboot: a template left half made is made again.
      mkdir -p "$WINEPREFIX/drive_c" &&
        echo "The template of Kest's own wine prefixes (tools/wine-env.sh)." >"$WINEPREFIX/$KEST_TEMPLATE_MARK" ||
        { echo "wine-env: cannot mark the template prefix $WINEPREFIX" >&2; exit 1; }
      kest_boot_prefix unmanaged || exit 1
    fi
  ) 8>"$KEST_TEMPLATE_PREFIX.lock"
}

# wine's own system files make up nearly all of a prefix (1.2 of 1.3 GB), and a test run makes a dozen
# prefixes at once: a copy of one of our own shares them with its source as hard links, all other
# files (the registry, the spoolers' folders, what programs wrote) being its own. wine only reads
# those files; it writes them anew only when it brings a prefix up to another wine version, and a
# prefix of ours made by another wine is made again instead (kest_prefix_ready). A prefix of the
# user's is never shared this way. Where no link can be made (another file system) all is copied.
KEST_SHARED_SYSTEM_FILES=(drive_c/windows/system32 drive_c/windows/syswow64 drive_c/windows/winsxs)
kest_copy_own_prefix() {
  local from="$1" to="$2" tree outside=() spool=()
  if ! cp -al "$from" "$to" 2>/dev/null; then
    rm -rf "$to"
    cp -a "$from" "$to"
    return
  fi
  for tree in "${KEST_SHARED_SYSTEM_FILES[@]}"; do
    outside+=(! -path "$to/$tree/*")
    spool+=(-o -path "$to/$tree/spool/*")
  done
  # Each file outside the shared trees becomes the copy's own: copied beside, moved over its link.
  find "$to" -type f \( \( "${outside[@]}" \) "${spool[@]}" \) -exec sh -c \
    'for f; do cp -p "$f" "$f.kest-own" && mv -f "$f.kest-own" "$f" || exit 1; done' sh {} +
}

# A new prefix at $1, a copy of the template (made first where there is none) without the template's
# mark; with a text in $2, marked with it as a prefix of Kest's own, else left as a prefix of a
# user's that Kest did not make. Says why on failure.
kest_copy_template() {
  (export WINEPREFIX="$KEST_TEMPLATE_PREFIX"; kest_make_template) || return 1
  kest_copy_own_prefix "$KEST_TEMPLATE_PREFIX" "$1" && rm -f "$1/$KEST_TEMPLATE_MARK" ||
    { echo "wine-env: copying the template prefix $KEST_TEMPLATE_PREFIX to $1 failed" >&2; return 1; }
  [ -z "${2:-}" ] || echo "$2" >"$1/$KEST_OWN_MARK" || { echo "wine-env: cannot mark $1" >&2; return 1; }
}

# Makes the prefix once; says why on failure. One of our own is a copy of the template (quicker
# than wineboot), marked as made for tests, and made under a lock, since test runs, the
# demonstration and the benchmark may start side by side. The user's prefix is made with wineboot
# where there is none; one that is there is used as it is: never removed, made again or changed
# (wine brings a prefix up to date itself where its version changed).
kest_make_prefix() {
  kest_prefix_ready && return 0
  if ! kest_is_own_prefix; then
    [ -d "$WINEPREFIX/drive_c" ] && return 0
    echo "wine-env: making the wine prefix $WINEPREFIX" >&2
    kest_boot_prefix
    return
  fi
  mkdir -p "$(dirname "$WINEPREFIX")"
  if [ "$WINEPREFIX" = "$KEST_TEMPLATE_PREFIX" ]; then kest_make_template; return; fi
  (
    flock 9
    kest_prefix_ready 2>/dev/null && exit 0
    # Made again: whatever still runs in it goes first (only ever in a prefix of our own), once
    # the programs that no run holds there have ended.
    if kest_prefix_marked; then
      kest_await_prefix_programs
      wineserver -k >/dev/null 2>&1 || true
    fi
    kest_remove_own_prefix || exit 1
    # A copy left half made by a run killed hard carries no mark yet: it is only ever ours.
    if [ -e "$WINEPREFIX.new" ]; then
      echo "wine-env: removing $WINEPREFIX.new, a copy of the template left half made (by a run killed hard?)" >&2
      rm -rf "$WINEPREFIX.new"
    fi
    kest_copy_template "$WINEPREFIX.new" "A wine prefix made for Kest's tests and demonstration \
(tools/wine-env.sh): a test may clear the program's saved state here." || exit 1
    mv "$WINEPREFIX.new" "$WINEPREFIX" || { echo "wine-env: cannot move $WINEPREFIX.new into place" >&2; exit 1; }
  ) 9>"$WINEPREFIX.lock"
}

# wine's own fonts (package fonts-wine: Marlett draws caption buttons, Tahoma is the dialog font)
# lie where this wine does not look for them: the Fonts folder of a prefix that Kest made gets a
# copy. A prefix of the user's that Kest did not make is left as it is.
KEST_WINE_FONTS=/usr/share/wine/fonts
kest_prefix_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" font copied=()
  [ -d "$KEST_WINE_FONTS" ] && [ -d "$fonts" ] || return 0
  [ -f "$WINEPREFIX/.kest-ready" ] || return 0
  for font in "$KEST_WINE_FONTS"/*.ttf; do
    [ -f "$font" ] || continue
    if [ ! -f "$fonts/$(basename "$font")" ]; then
      cp "$font" "$fonts/" && copied+=("$(basename "$font")")
    fi
  done
  if [ ${#copied[@]} -gt 0 ]; then echo "wine-env: fonts copied into the prefix: ${copied[*]}" >&2; fi
}

# Xvfb of the given screen (e.g. 1280x1024x24), its display number written to descriptor 3. Keys
# do not repeat: a key the tests hold down on the display while the program is busy would
# otherwise arrive again and again. Something on the display can turn repeat on during a long
# run, so the test input also turns it off (xset) before each key it holds. Start it in the
# background (&): it becomes the Xvfb, so $! is the display's own pid.
kest_xvfb() { exec Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -r; }

# Claims the prefix of our own that WINEPREFIX names for this run, until the process named (else
# the calling shell) ends: a run that keeps a wineserver of its own there (the tests of a target,
# the headless demonstration, the benchmark) waits, saying so, while another run has it. The claim
# is a lock held by a small process of its own that ends with the run's, however that ends: the
# lock is opened in it alone, so that nothing the run started and left behind (wine's server and
# services outlive a run killed hard) holds it on.
KEST_CLAIMED="${KEST_CLAIMED:- }"
kest_claim_prefix() {
  local owner="${1:-$BASHPID}" lock="$WINEPREFIX.in-use" fifo line held=0
  case "$KEST_CLAIMED" in *" $WINEPREFIX "*) return 0 ;; esac
  if ! kest_is_own_prefix; then
    echo "wine-env: $WINEPREFIX is not a prefix Kest made for itself (it has no $KEST_OWN_MARK): it is" \
      "left as it is; remove it yourself to have Kest make it again" >&2
    return 1
  fi
  mkdir -p "$(dirname "$WINEPREFIX")" && fifo="$(mktemp -u)" && mkfifo "$fifo" ||
    { echo "wine-env: cannot make the lock of $WINEPREFIX" >&2; return 1; }
  (
    trap - EXIT INT TERM HUP
    exec 9>>"$lock" || exit 1
    if ! flock -n 9; then
      echo "busy $(head -c 100 "$lock")"
      flock 9 || exit 1
    fi
    echo "$owner" >"$lock"
    echo held
    exec tail --pid="$owner" -f /dev/null >/dev/null
  ) >"$fifo" 2>/dev/null </dev/null &
  while IFS= read -r line; do
    case "$line" in
      busy*) echo "wine-env: another run (process ${line#busy }) uses the wine prefix $WINEPREFIX; waiting until it has ended" >&2 ;;
      held) held=1 ;;
    esac
  done <"$fifo"
  rm -f "$fifo"
  [ $held = 1 ] || { echo "wine-env: cannot lock $lock" >&2; return 1; }
  # Exported: what the run starts (tools/wine-run.sh under ctest, the programs) runs under its
  # claim, and a program left behind with it is known as one of a run's.
  export KEST_CLAIMED+="$WINEPREFIX "
}

# The name of the folder the wineserver of WINEPREFIX works in: named after the prefix's device
# and inode.
kest_server_folder() {
  echo "server-$(stat -c '%D' "$WINEPREFIX" 2>/dev/null)-$(printf '%x' "$(stat -c '%i' "$WINEPREFIX" 2>/dev/null)")"
}

# The wineserver processes of WINEPREFIX: a server works in a folder named after the prefix's
# device and inode. One that is ending no longer answers but is still there, saving the prefix.
# Only builtins per process: a loaded machine has many, and a command started for each is slow.
kest_prefix_server_pids() {
  local id p name cwd
  id="$(kest_server_folder)"
  for p in /proc/[0-9]*; do
    read -r name 2>/dev/null <"$p/comm" || continue
    case "$name" in wineserver*) ;; *) continue ;; esac
    cwd="$(readlink "$p/cwd" 2>/dev/null)"
    if [ "${cwd##*/}" = "$id" ]; then echo "${p#/proc/}"; fi
  done
}

# The wine programs running in WINEPREFIX, one "name (process N)" a line, wine's own services left
# out; with "claimed", only those started under a run's claim of the prefix (KEST_CLAIMED), and
# with "unclaimed" only the others; with "run", only those started by this command (KEST_RUN_ID,
# which wine hands on to the programs a program starts), and with "not-run" only the others. A
# wine process maps a file of its server's folder, which is named after the prefix's device and
# inode.
kest_prefix_programs() {
  local id maps pid argv arg name env claimed ours
  id="$(kest_server_folder)"
  for maps in $(grep -l -s -F "/$id/" /proc/[0-9]*/maps); do
    pid="${maps#/proc/}"; pid="${pid%/maps}"
    [ "$pid" != "$BASHPID" ] || continue
    # A process that ended meanwhile has no command line left.
    mapfile -d '' argv 2>/dev/null <"/proc/$pid/cmdline" || continue
    [ ${#argv[@]} -gt 0 ] || continue
    name=""
    for arg in "${argv[@]}"; do
      case "${arg,,}" in *.exe) name="${arg##*[\\/]}"; break ;; esac
    done
    # A 32-bit program under emulation keeps the command line it was started with ("wine
    # notepad", the launcher that waits for the program): its Windows image is the .exe it maps.
    [ -n "$name" ] || name="$(grep -m1 -o -i '[^/]*\.exe$' "$maps" 2>/dev/null)" || true
    [ -n "$name" ] || name="${argv[0]##*/}"
    case "${name,,}" in
      ""|wineserver*|services.exe|winedevice.exe|plugplay.exe|svchost.exe|rpcss.exe|conhost.exe|start.exe|\
      wineboot.exe|winemenubuilder.exe) continue ;;
      explorer.exe) case " ${argv[*]} " in *" /desktop"*) continue ;; esac ;;
    esac
    claimed=unclaimed
    ours=not-run
    while IFS= read -r -d '' env; do
      case "$env" in KEST_CLAIMED=*" $WINEPREFIX "*) claimed=claimed ;; esac
      if [ -n "${KEST_RUN_ID:-}" ] && [ "$env" = "KEST_RUN_ID=$KEST_RUN_ID" ]; then ours=run; fi
    done 2>/dev/null <"/proc/$pid/environ"
    case "${1:-}" in
      "" | "$claimed" | "$ours") echo "$name (process $pid)" ;;
    esac
  done
}

# Stops the programs this command started in WINEPREFIX (kest_prefix_programs run), and waits
# until they have ended: asked first (SIGTERM), ended (SIGKILL) when they are still there after
# ten seconds. With image names given (KEST.exe printhost.exe), only those: what they started
# carries the run's id too, and may be the user's now.
kest_stop_run_programs() {
  local pids round
  [ -n "${KEST_RUN_ID:-}" ] || return 0
  for round in $(seq 1 40); do
    pids="$(kest_run_programs_named "$@" | sed -n 's/.*(process \([0-9]*\))$/\1/p' | xargs)"
    [ -n "$pids" ] || return 0
    # shellcheck disable=SC2086
    if [ "$round" -le 20 ]; then kill $pids 2>/dev/null; else kill -KILL $pids 2>/dev/null; fi
    sleep 0.5
  done
  [ -z "$(kest_run_programs_named "$@")" ]
}

# The programs of this command (kest_prefix_programs run) whose image is one of the names given
# (any case), or all of them without names.
kest_run_programs_named() {
  local line name wanted
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    [ $# -gt 0 ] || { echo "$line"; continue; }
    name="${line% (process *}"
    for wanted in "$@"; do
      if [ "${name,,}" = "${wanted,,}" ]; then echo "$line"; break; fi
    done
  done < <(kest_prefix_programs run)
}

# Waits, saying which and why, until no program that no run of ours holds runs in WINEPREFIX:
# a program started there by hand is never ended by a run. Called under this run's claim: a
# program started under an earlier claim was left behind by a run that has ended (killed hard?),
# and is named, since stopping the prefix's server ends it.
kest_await_prefix_programs() {
  local programs
  KEST_PROGRAMS_AWAITED=0
  programs="$(kest_prefix_programs unclaimed | paste -sd, - | sed 's/,/, /g')"
  if [ -n "$programs" ]; then
    KEST_PROGRAMS_AWAITED=1
    echo "wine-env: programs that no run of Kest's holds run in the wine prefix $WINEPREFIX: $programs;" \
      "waiting until they have ended (close them, or end them with: WINEPREFIX='$WINEPREFIX' wineserver -k)" >&2
    while [ -n "$(kest_prefix_programs unclaimed)" ]; do sleep 0.5; done
    echo "wine-env: the programs in $WINEPREFIX have ended" >&2
  fi
  programs="$(kest_prefix_programs claimed | paste -sd, - | sed 's/,/, /g')"
  if [ -n "$programs" ]; then
    echo "wine-env: programs left behind in $WINEPREFIX by an earlier run (killed hard?): $programs; they end with its wineserver" >&2
  fi
}

# Runs a command under timeout with the limit given (seconds), its status the command's. timeout
# puts the command in a process group of its own, where a hard kill of the caller's group does not
# reach it (nor the wine programs it starts, which share its group): a guard outside both ends that
# group when the caller ends before the command has.
kest_run_limited() {
  local limit="$1" caller="$BASHPID" program guard rc=0
  shift
  timeout --kill-after=10 "$limit" "$@" &
  program=$!
  setsid bash -c 'tail -s 0.5 --pid="$1" -f /dev/null 2>/dev/null; kill -KILL -- "-$2" 2>/dev/null' guard \
    "$caller" "$program" </dev/null >/dev/null 2>&1 &
  guard=$!
  wait "$program" || rc=$?
  kill -- "-$guard" 2>/dev/null || kill "$guard" 2>/dev/null
  wait "$guard" 2>/dev/null
  return $rc
}

# Starts one Xvfb for the whole run and a persistent wineserver that keeps it, in a prefix of our
# own that this run claims; says why on failure.
kest_start_display() {
  # A display started before is used only while it is still there and named: a pid inherited
  # from another shell, or a DISPLAY taken away since, gets a display of its own.
  if [ -z "${KEST_XVFB_PID:-}" ] || [ -z "${DISPLAY:-}" ] || ! kill -0 "$KEST_XVFB_PID" 2>/dev/null; then
    local fifo log num=""
    fifo="$(mktemp -u)" && mkfifo "$fifo" && log="$(mktemp)" ||
      { echo "wine-env: cannot make the files to start Xvfb with" >&2; return 1; }
    kest_xvfb 1280x1024x24 3>"$fifo" >"$log" 2>&1 &
    KEST_XVFB_PID=$!
    read -r num <"$fifo" || true
    rm -f "$fifo"
    if ! [[ "$num" =~ ^[0-9]+$ ]] || ! kill -0 "$KEST_XVFB_PID" 2>/dev/null; then
      echo "wine-env: Xvfb did not start: $(tail -c 600 "$log")" >&2
      rm -f "$log"
      unset KEST_XVFB_PID
      return 1
    fi
    rm -f "$log"
    export DISPLAY=":$num"
    export KEST_XVFB_PID
  fi
  kest_claim_prefix || return 1
  kest_make_prefix || { echo "wine-env: making the wine prefix $WINEPREFIX failed" >&2; return 1; }
  kest_prefix_fonts
  # This run has the prefix: a server that serves it now was left by a run killed hard (its
  # "wineserver -p" outlives it), and would keep this run's from starting; or it serves programs
  # started there by hand, which it must not end.
  if kest_is_own_prefix && wineserver -k0 >/dev/null 2>&1; then
    kest_await_prefix_programs
    if wineserver -k0 >/dev/null 2>&1; then
      if [ "$KEST_PROGRAMS_AWAITED" = 1 ]; then
        echo "wine-env: stopping the wineserver that served them in $WINEPREFIX" >&2
      else
        echo "wine-env: a wineserver left behind by an earlier run (killed hard?) serves $WINEPREFIX; stopping it" >&2
      fi
      wineserver -k >/dev/null 2>&1 || true
      wineserver -w
    fi
  fi
  local rc=0
  wineserver -p || rc=$?
  if [ $rc != 0 ]; then
    echo "wine-env: the wineserver of $WINEPREFIX did not start (status $rc$(wineserver -k0 2>/dev/null &&
      echo ": another server serves the prefix"))" >&2
    return 1
  fi
  KEST_SERVER_STARTED="$WINEPREFIX"
}

# Stops what kest_start_display started: the server only where it started it (a run that failed
# before, or waited for another, leaves the other's server alone).
kest_stop_display() {
  if [ -n "${KEST_SERVER_STARTED:-}" ]; then
    WINEPREFIX="$KEST_SERVER_STARTED" wineserver -k >/dev/null 2>&1 || true
    unset KEST_SERVER_STARTED
  fi
  if [ -n "${KEST_XVFB_PID:-}" ]; then kill "$KEST_XVFB_PID" 2>/dev/null || true; unset KEST_XVFB_PID; fi
}
