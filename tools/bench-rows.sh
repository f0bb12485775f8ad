# The benchmark's statistics and the rows of its table, sourced by tools/bench.sh (and by
# tests/bench/bench-rows-test.sh, which checks the marginal-cost row without measuring anything).

calc() { awk "BEGIN { printf \"%.2f\", $1 }"; }
# Median, lowest and highest of the numbers on standard input, one a line: "median low high".
stats() {
  # Blank lines (the ends of the lists built here) are no values.
  sed '/^[[:space:]]*$/d' | sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "0 0 0"; exit }
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.4f %.4f %.4f\n", m, v[1], v[NR] }'
}
median() { stats | cut -d' ' -f1; }
# "low-high" of stats output, as the spread of a row.
spread() { awk '{ printf "%.2f-%.2f", $2, $3 }' <<<"$1"; }
verdict() { awk "BEGIN { print ($1) ? \"met\" : \"NOT MET\" }"; }
# The verdict on the ratios on standard input against a target (le: at most, ge: at least): the
# ranks of the sorted ratios that bound the median with about 95% confidence decide, so that a
# verdict does not turn with the noise of a loaded machine; where the bounds lie on both sides of
# the target the verdict is "within noise".
bounds() {
  sed '/^[[:space:]]*$/d' | sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "0 0"; exit }
    half = 1.96 * sqrt(NR)
    lo = int((NR - half) / 2); if (lo < 1) lo = 1
    hi = int(1 + (NR + half) / 2 + 0.999999); if (hi > NR) hi = NR
    print v[lo], v[hi] }'
}
# The verdict of an interval "low high" against a target, the way given (le: at most, ge: at least).
judge() {
  awk -v target="$2" -v way="$3" '{ low = $1; high = $2
    if (way == "le") verdict = (high <= target) ? "met" : ((low > target) ? "NOT MET" : "within noise")
    else verdict = (low >= target) ? "met" : ((high < target) ? "NOT MET" : "within noise")
    print verdict }' <<<"$1"
}
decide() { judge "$(bounds)" "$1" "$2"; }
row() { printf '%-44s %-40s %-32s %6s %-11s %-8s %s\n' "$@"; }
ratio_of() { calc "$(cut -d' ' -f1 <<<"$1")"; }

# The row of what a page adds to a conversion, free of the fixed costs every conversion carries,
# from the pages/s of the 10-, 100- and 1000-page conversions (three lists, one pair a line): pair
# k gives the time of the pages from 100 to 1000, (t1000 - t100) / 900, against that of the pages
# from 10 to 100, (t100 - t10) / 90. A pair is usable only when its 10 to 100 pages added time and
# all three sizes were measured; the row says how many it used and dropped, and without any usable
# pair it says so instead of a verdict.
marginal_cost_row() {
  local name="conversion cost/page, 100->1000 vs 10->100" classified margins costs c used flat partial pairs
  classified="$(paste <(echo -n "$1") <(echo -n "$2") <(echo -n "$3") | awk -F'\t' '
    ($1 $2 $3) == "" { next }
    $1 == "" || $2 == "" || $3 == "" || $1 <= 0 || $2 <= 0 || $3 <= 0 { print "partial"; next }
    { t10 = 1000 * 10 / $1; t100 = 1000 * 100 / $2; t1000 = 1000 * 1000 / $3
      d10 = (t100 - t10) / 90; d100 = (t1000 - t100) / 900
      if (d10 > 0) print "used", d10, d100; else print "flat" }')"
  used="$(grep -c '^used' <<<"$classified" || true)"
  flat="$(grep -c '^flat' <<<"$classified" || true)"
  partial="$(grep -c '^partial' <<<"$classified" || true)"
  pairs="$used of $((used + flat + partial)) pairs used"
  if [ "$flat" -gt 0 ]; then pairs+=", $flat dropped: their 10->100 pages added no time"; fi
  if [ "$partial" -gt 0 ]; then pairs+=", $partial dropped: not measured at every size"; fi
  if [ "$used" = 0 ]; then
    row "$name" "no usable pair" "" "-" "" "<= 1.2x" "not judged: $pairs"
    return
  fi
  margins="$(sed -n 's/^used //p' <<<"$classified")"
  costs="$(awk '{ print $2 / $1 }' <<<"$margins")"
  c="$(stats <<<"$costs")"
  row "$name" "$(calc "$(cut -d' ' -f2 <<<"$margins" | median)") ms/page" \
    "$(calc "$(cut -d' ' -f1 <<<"$margins" | median)") ms/page" "$(ratio_of "$c")x" "$(spread "$c")" "<= 1.2x" \
    "$(decide 1.2 le <<<"$costs"); $pairs"
}
