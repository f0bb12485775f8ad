# Sourced by the scripts that run Windows programs: the wine prefix, no downloads of the .NET and
# HTML engines, no debug noise.
#
# The user's prefix is the one WINEPREFIX names, else build/wineprefix: tools/run.sh with a display
# runs KEST.exe there, and the user's saved state of the program lives there. The tests, the
# headless demonstration, the benchmark and the sample print each run in a prefix of their own,
# build/wineprefix-<name> (kest_use_own_prefix), never in the user's; such a prefix carries the mark
# drive_c/kest-test-prefix, without which a test refuses to clear the program's saved state
# (tests/support/TestPrefix.h).
KEST_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KEST_PREFIX_NAMED="${WINEPREFIX:+1}"
export WINEPREFIX="${WINEPREFIX:-$KEST_ROOT/build/wineprefix}"
KEST_OWN_MARK=drive_c/kest-test-prefix
# Every prefix of our own is a copy of this one, made once with wineboot and never run in.
KEST_TEMPLATE_PREFIX="$KEST_ROOT/build/wineprefix-template"

export WINEDEBUG="${WINEDEBUG:--all}"
# A crashing program ends at once instead of waiting for a debugger that nobody attends.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winedbg.exe=d}"
export WINEARCH=win64
export PATH="/usr/lib/wine:$PATH"   # wineserver lives beside the loaders

# The prefix of our own for a test run, demonstration or benchmark: build/wineprefix-<name>.
kest_use_own_prefix() { export WINEPREFIX="$KEST_ROOT/build/wineprefix-$1"; }

# True when WINEPREFIX is one of our own prefixes (the template included), false for the user's.
kest_is_own_prefix() {
  local name="${WINEPREFIX#"$KEST_ROOT/build/wineprefix-"}"
  [ "$name" != "$WINEPREFIX" ] && [ -n "$name" ] && [[ "$name" != */* ]]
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
kest_prefix_ready() {
  [ -f "$WINEPREFIX/.kest-ready" ] || return 1
  kest_is_own_prefix || return 0
  if ! kest_prefix_has_32bit && kest_loader_runs_32bit; then
    echo "wine-env: the prefix $WINEPREFIX was made without its 32-bit half; making it again" >&2
    return 1
  fi
}

# wineboot into WINEPREFIX. Under Xvfb there is no window manager: unmanaged windows keep hide and
# destroy from stalling.
kest_boot_prefix() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  wine64 wineboot -i >/dev/null 2>&1
  wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wineserver -w
  if kest_loader_runs_32bit && ! kest_prefix_has_32bit; then
    echo "wine-env: the new prefix $WINEPREFIX has no 32-bit half although the 32-bit loader starts" >&2
  fi
  touch "$WINEPREFIX/.kest-ready"
}

# Makes the prefix once. One of our own is a copy of the template (quicker than wineboot), marked as
# made for tests, and made under a lock, since test runs, the demonstration and the benchmark may
# start side by side. The user's prefix is made with wineboot where there is none; one that is
# there is never removed, only brought up to date.
kest_make_prefix() {
  kest_prefix_ready && return 0
  if ! kest_is_own_prefix; then
    if [ -e "$WINEPREFIX" ]; then echo "wine-env: bringing the prefix $WINEPREFIX up to date" >&2; fi
    kest_boot_prefix
    return 0
  fi
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    kest_prefix_ready 2>/dev/null && exit 0
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
    (
      export WINEPREFIX="$KEST_TEMPLATE_PREFIX"
      flock 8
      if ! kest_prefix_ready; then
        rm -rf "$WINEPREFIX"
        kest_boot_prefix
      fi
    ) 8>"$KEST_TEMPLATE_PREFIX.lock" || exit 1
    rm -rf "$WINEPREFIX.new"
    cp -a "$KEST_TEMPLATE_PREFIX" "$WINEPREFIX.new" || exit 1
    echo "A wine prefix made for Kest's tests and demonstration (tools/wine-env.sh): a test may clear" \
      "the program's saved state here." >"$WINEPREFIX.new/$KEST_OWN_MARK" || exit 1
    mv "$WINEPREFIX.new" "$WINEPREFIX"
  ) 9>"$WINEPREFIX.lock"
}

# wine's own fonts (package fonts-wine: Marlett draws caption buttons, Tahoma is the dialog font)
# lie where this wine does not look for them: the prefix's Fonts folder gets a copy.
KEST_WINE_FONTS=/usr/share/wine/fonts
kest_prefix_fonts() {
  local fonts="$WINEPREFIX/drive_c/windows/Fonts" font copied=()
  [ -d "$KEST_WINE_FONTS" ] && [ -d "$fonts" ] || return 0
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

# Starts one Xvfb for the whole run and a persistent wineserver that keeps it.
kest_start_display() {
  # A display started before is used only while it is still there and named: a pid inherited
  # from another shell, or a DISPLAY taken away since, gets a display of its own.
  if [ -z "${KEST_XVFB_PID:-}" ] || [ -z "${DISPLAY:-}" ] || ! kill -0 "$KEST_XVFB_PID" 2>/dev/null; then
    local fifo; fifo="$(mktemp -u)"; mkfifo "$fifo"
    kest_xvfb 1280x1024x24 3>"$fifo" >/dev/null 2>&1 &
    KEST_XVFB_PID=$!
    local num; read -r num < "$fifo"; rm -f "$fifo"
    export DISPLAY=":$num"
    export KEST_XVFB_PID
  fi
  kest_make_prefix
  kest_prefix_fonts
  wineserver -p
}

kest_stop_display() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${KEST_XVFB_PID:-}" ]; then kill "$KEST_XVFB_PID" 2>/dev/null || true; unset KEST_XVFB_PID; fi
}
