#!/usr/bin/env bash
# Configures and builds Kest: tools/build.sh [i686|x86_64|all] [Debug|Release] [targets...]
# Debug (the tests', with TRACE and ASSERT active) goes to build/<arch>, Release (what users run
# and the benchmark measures) to build/<arch>-release. Named targets (and what they need) are built
# instead of the whole tree; a Release build makes a test program only when it is named.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WHICH="${1:-all}"
CONFIG="${2:-Debug}"
TARGETS=("${@:3}")
case "$WHICH" in all) ARCHES=(i686 x86_64);; i686|x86_64) ARCHES=("$WHICH");;
  *) echo "usage: $0 [i686|x86_64|all] [Debug|Release] [targets...]" >&2; exit 2;; esac
case "$CONFIG" in Debug) SUFFIX="";; Release) SUFFIX="-release";;
  *) echo "usage: $0 [i686|x86_64|all] [Debug|Release] [targets...]" >&2; exit 2;; esac
# Where ccache is installed, several checkouts of the tree share their compiled objects: paths are
# taken relative to each checkout so that the same source hashes alike in all of them.
LAUNCHER=()
if command -v ccache >/dev/null; then
  # The precompiled header is taken as it is: ccache would otherwise refuse every source that uses it.
  export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros
  LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Builds in dir, keeping the build's whole output (every step, the compilers' and the help
# compiler's own lines) in dir/build.log. The terminal sees the progress in a few lines, every
# warning, and on failure the failed steps with their errors.
build_compactly() {
  local dir="$1" name="$2"; shift 2
  local log="$dir/build.log" target=() rc=0
  if [ $# -gt 0 ]; then target=(--target "$@"); fi
  : >"$log"
  NINJA_STATUS="[%f/%t] " cmake --build "$dir" "${target[@]}" >"$log" 2>&1 &
  local build=$!
  # Progress at each quarter of the steps (or once, when nothing is left to do), and warnings as
  # they come. Read line by line in the shell: awk would wait for whole blocks of a pipe.
  local line step finished total quarter counted shown=0
  while IFS= read -r line; do
    case "$line" in
      "["*/*"] "*)
        step="${line%%]*}"; step="${step#[}"; finished="${step%/*}"; total="${step#*/}"
        if [[ "$finished" =~ ^[0-9]+$ && "$total" =~ ^[0-9]+$ ]] && [ "$total" -gt 0 ]; then
          # A build that first re-runs CMake counts its steps anew.
          if [ "$total" != "${counted:-}" ]; then counted=$total; shown=0; fi
          quarter=$((4 * finished / total))
          if [ $quarter -gt $shown ]; then
            shown=$quarter
            echo "build: $name $((25 * quarter))% ($finished of $total steps)"
          fi
        fi;;
      *warning:*) echo "$line";;
      "ninja: no work to do."*) echo "build: $name up to date";;
    esac
  done < <(tail -n +1 --pid=$build -f "$log" 2>/dev/null)
  wait $build || rc=$?
  if [ $rc != 0 ]; then
    # Each failed step with the output that followed it, up to the next step.
    awk '/^FAILED: / { shown = 1 } /^\[[0-9]+\/[0-9]+\] / && !/^FAILED/ { shown = 0 } shown' "$log" | head -n 200 >&2
    echo "build: $name failed; its whole output is in $log" >&2
  fi
  return $rc
}

mkdir -p "$ROOT/build"
for arch in "${ARCHES[@]}"; do
  dir="$ROOT/build/$arch$SUFFIX"
  # One build of a folder at a time: the main job, the benchmark and the tests may each start one.
  exec {lock}>>"$dir.lock"
  if ! flock -n "$lock"; then
    echo "build: another build of $dir runs; waiting until it has ended"
    flock "$lock"
  fi
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$CONFIG" \
      -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-$arch.cmake" "${LAUNCHER[@]}" >/dev/null
  fi
  build_compactly "$dir" "$arch $CONFIG" "${TARGETS[@]}"
  exec {lock}>&-
done
