#!/usr/bin/env bash
# The benchmark's marginal-cost row from given conversion rates: the pairs it used and dropped are
# counted, and without a usable pair the row gives no verdict.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/tools/bench-rows.sh"

# Pairs as the benchmark measures them: the pages/s of the 10-, 100- and 1000-page conversions of
# each pair, "r10/r100/r1000", a size left empty where it has fewer pairs.
#   100/200/200: t10 = 100, t100 = 500, t1000 = 5000 ms, 4.44 against 5 ms/page, 1.125x
#   100/200/100: 4.44 against 10.56 ms/page, 2.375x
#   50/500/200:  t100 = t10 = 200 ms, the pages from 10 to 100 added no time
# name | pairs | what the row says (a regular expression) | what it must not say
cases=(
  "all usable|100/200/200 100/200/200 100/200/200|1\.12x .* met; 3 of 3 pairs used$|dropped"
  "some dropped|100/200/200 50/500/200 100/200/200 50/500/200|1\.12x .* met; 2 of 4 pairs used, 2 dropped: their 10->100 pages added no time$|"
  "some dropped, the rest too slow|100/200/100 50/500/200 100/200/100|2\.3[78]x .* NOT MET; 2 of 3 pairs used, 1 dropped: their 10->100 pages added no time$|"
  "none usable|50/500/200 50/500/200|no usable pair .* not judged: 0 of 2 pairs used, 2 dropped: their 10->100 pages added no time$| met"
  "a size measured fewer times|100/200/200 100/200/|1\.12x .* met; 1 of 2 pairs used, 1 dropped: not measured at every size$|"
  "nothing measured||no usable pair .* not judged: 0 of 0 pairs used$| met"
)

failures=0
for c in "${cases[@]}"; do
  IFS='|' read -r name pairs want unwanted <<<"$c"
  r10="" r100="" r1000=""
  for pair in $pairs; do
    IFS=/ read -r a b d <<<"$pair"
    [ -z "$a" ] || r10+="$a"$'\n'
    [ -z "$b" ] || r100+="$b"$'\n'
    [ -z "$d" ] || r1000+="$d"$'\n'
  done
  out="$(marginal_cost_row "$r10" "$r100" "$r1000")"
  if grep -qE -- "$want" <<<"$out" && { [ -z "$unwanted" ] || ! grep -qE -- "$unwanted" <<<"$out"; }; then
    echo "ok: $name: $out"
  else
    echo "FAILED: $name: wanted /$want/${unwanted:+, not /$unwanted/}, got:"
    echo "$out"
    failures=$((failures + 1))
  fi
done
[ "$failures" = 0 ] || { echo "$failures of ${#cases[@]} cases failed"; exit 1; }
