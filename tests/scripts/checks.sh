# Sourced by the tests of the scripts. Each check says "ok: ..." or "FAILED: ...: expected ..., got
# ..." and the test goes on; `die` ends it at a step the rest cannot do without; `checks_end`, the
# test's last command, gives its status. A test gives MARK (NAME=value) to the environment of all it
# starts, so that `marked` finds it, however deep, and its end stops it all.
failures=0
check() {
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAILED: $1: expected $3, got $2"; failures=$((failures + 1)); fi
}
die() { echo "FAILED: $*"; exit 1; }
checks_end() {
  echo "$failures failed"
  [ $failures = 0 ]
}
# Waits until the command succeeds, up to LIMIT tenths of a second (a minute by default); the verdict
# is that of a last look.
await() {
  local i limit="${LIMIT:-600}"
  for ((i = 0; i < limit; i++)); do "$@" && return 0; sleep 0.1; done
  "$@"
}
# The processes that carry the mark, one pid a line.
marked() { grep -l -s -z -x -F "$MARK" /proc/[0-9]*/environ | sed 's|/proc/\([0-9]*\)/environ|\1|'; }
