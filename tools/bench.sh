#!/usr/bin/env bash
# The benchmark (not part of the test run): tools/bench.sh [x86_64|i686]
# Builds the optimised build, prints reports through the driver, opens and converts the work files,
# converts the same report as PDF with pdftotext -layout, and prints one table of ratios. Each ratio
# is the median of pairs measured one right after the other (A, B, A, B, ...), so that both sides
# of a pair see the machine in the same state; the spread of the pairs stands beside it. A row is
# met only when the median's confidence interval lies within its target, not met when it lies beyond;
# where it crosses the target more pairs are measured, and a row whose interval still crosses it
# says "within noise" rather than a verdict that the next run could turn. Takes about six minutes
# on x86_64 once built (fifteen on a loaded machine). i686 runs where wine's 32-bit loader starts;
# where that is under emulation (tools/setup.sh), the largest jobs are left out, as the table says,
# and rows against pdftotext (which runs natively) are shown but not judged.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ARCH="${1:-x86_64}"
case "$ARCH" in i686|x86_64) ;; *) echo "usage: $0 [x86_64|i686]" >&2; exit 2;; esac
PAIRS=7         # pairs per ratio of whole conversions against pdftotext
OPEN_RUNS=3     # processes that open 10 against 1000 pages by turns, nine pairs each
START_PAIRS=11  # pairs of KEST.exe starts, which vary the most

BENCH_START=$SECONDS
source "$ROOT/tools/wine-env.sh"
EMULATED=0
if [ "$ARCH" = i686 ]; then
  if ! kest_loader_runs_32bit; then
    echo "bench: i686 cannot be measured here: wine's 32-bit loader does not start" \
         "(tools/setup.sh registers emulation where it can)" >&2
    exit 3
  fi
  if [ -f /proc/sys/fs/binfmt_misc/qemu-i386 ] && grep -q '^enabled' /proc/sys/fs/binfmt_misc/qemu-i386; then
    EMULATED=1
  fi
fi
# Each target is measured in a prefix of its own (tools/wine-env.sh), never in the user's, so that
# it can be measured while the other target is: each run stops its own wine at its end. A second
# run of the same target waits, saying so, until the first has ended (they share the prefix and
# the work folder).
kest_use_own_prefix "bench-$ARCH"
kest_claim_prefix || { echo "bench: cannot claim the wine prefix $WINEPREFIX" >&2; exit 1; }
# The largest job printed for each resolution and colour mode. A 1000-page job at 600 dpi in colour
# takes too long for one run; under emulation every program runs several times slower, and only
# the 144 dpi black-and-white job, whose work files the later rows open, is printed at 1000 pages.
declare -A LONGEST=([144/mono]=1000 [144/colour]=1000 [600/mono]=1000 [600/colour]=100)
if [ "$EMULATED" = 1 ]; then
  LONGEST=([144/mono]=1000 [144/colour]=100 [600/mono]=100 [600/colour]=10)
  START_PAIRS=7   # each start of the program takes seconds under emulation
fi

# What the comparison needs: pdftotext (poppler-utils) and a text-to-PDF road (enscript, then
# ghostscript's ps2pdf).
missing=()
command -v pdftotext >/dev/null || missing+=(poppler-utils)
command -v enscript >/dev/null || missing+=(enscript)
command -v ps2pdf >/dev/null || missing+=(ghostscript)
if [ ${#missing[@]} -gt 0 ]; then
  echo "== bench: installing ${missing[*]}"
  SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
fi

# The optimised build, in the folder where tools/build.sh puts it (through its compile cache). Only
# what the benchmark runs is built: the benchmark, the stand-in program the driver starts, KEST.exe.
BUILD="$ROOT/build/$ARCH-release"
mkdir -p "$ROOT/build"
"$ROOT/tools/build.sh" "$ARCH" Release kest_bench kest_program_standin KEST >"$ROOT/build/bench-build-$ARCH.log" 2>&1 || {
  cat "$ROOT/build/bench-build-$ARCH.log"; exit 1; }
BIN="$BUILD/bin"

trap kest_stop_display EXIT
kest_start_display || { echo "bench: starting Xvfb or making the wine prefix failed (above)" >&2; exit 1; }
LOADER="$(kest_wine_for "$BIN/kest_bench.exe")"

WORK="$ROOT/build/bench-$ARCH"
rm -rf "$WORK"; mkdir -p "$WORK/jobs"
# Started without a command, the benchmark says how it is used: then it runs in this prefix.
"$LOADER" "$BIN/kest_bench.exe" </dev/null >/dev/null 2>"$WORK/stderr.log" || true
if ! grep -q '^usage: kest_bench' "$WORK/stderr.log"; then
  echo "bench: $ARCH's kest_bench.exe does not start in the prefix $WINEPREFIX:" >&2
  head -c 600 "$WORK/stderr.log" >&2
  exit 3
fi
winpath() { echo "Z:$1" | tr / '\\'; }
JOBS="$(winpath "$WORK/jobs")"
PROGRAM="$(winpath "$BIN/kest_program_standin.exe")"
KEST="$(winpath "$BIN/KEST.exe")"

# One run of kest_bench, its measurements on standard output. It writes them into a file of its own
# (KEST_BENCH_OUTPUT), never into a pipe: wine's service processes, started with the first program,
# would inherit the pipe and hold it open; and the programs it starts (the stand-in program a print
# job starts) write to the standard output they get from it, here a log of their own. A run counts
# only when its output says it got to its end. Under emulation wine can end a 32-bit program hard
# (status 137, or even 0, with its measurements cut short): such a run is made again, twice at the
# most.
bench() {
  local rc out again=2
  out="$(mktemp "$WORK/measured.XXXXXX")"
  while :; do
    rc=0
    KEST_BENCH_OUTPUT="$(winpath "$out")" "$LOADER" "$BIN/kest_bench.exe" "$@" </dev/null \
      >>"$WORK/programs.log" 2>"$WORK/stderr.log" || rc=$?
    if grep -q '^bench_end=1' "$out"; then rc=0; break; fi
    [ "$EMULATED" = 1 ] && [ $again -gt 0 ] && { [ $rc = 0 ] || [ $rc = 137 ]; } || break
    echo "bench: $1 ended under emulation before its end (status $rc); run again" >&2
    again=$((again - 1))
  done
  if [ $rc = 0 ] && ! grep -q '^bench_end=1' "$out"; then
    echo "bench: $1 ended (status 0) before its end; its last lines:" >&2
    tail -n 3 "$out" >&2
    rc=1
  fi
  tr -d '\r' <"$out"
  rm -f "$out"
  return $rc
}
# Fails, saying which run and what it wrote to standard error, when the output of a run lacks any
# of the values named: a run that ended without its measurements is never taken for one.
need() {
  local what=$1 out=$2 name; shift 2
  for name in "$@"; do
    if ! grep -q "^$name=" <<<"$out"; then
      echo "bench: $what gave no $name:" >&2; head -c 600 "$WORK/stderr.log" >&2; return 1
    fi
  done
}
# The value of name= in the output of a run.
value() { sed -n "s/^$1=//p" <<<"$2" | head -n1; }
unixpath() { local p="${1#Z:}"; echo "${p//\\//}"; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
source "$ROOT/tools/bench-rows.sh"

declare -A END_PAIRS END_RATIOS END_MS PAGE_PAIRS PAGE_TO_FLOOR PAGE_TO_FLOOR_BOUNDS DRAW DEFLATE PEAK WORKFILE
# One print job through the driver: its pairs (page end, deflate floor, whole page, drawing) appended
# to the variable named first.
capture_run() {
  local -n into=$1; local pages=$2 dpi=$3 mode=$4 out file
  out="$(bench capture "$pages" "$dpi" "$mode" "$JOBS" "$PROGRAM")" || {
    echo "capture $pages $dpi $mode failed:"; cat "$WORK/stderr.log"; exit 1; }
  need "capture $pages $dpi $mode" "$out" pair workfile peak_mb || exit 1
  into+="$(sed -n 's/^pair=//p' <<<"$out")"$'\n'
  file="$(unixpath "$(value workfile "$out")")"
  if [ "$dpi/$mode" = 144/mono ] && [ "$pages" -ge 10 ]; then
    mv "$file" "$WORK/report-$pages.kest"; WORKFILE[$pages]="$WORK/report-$pages.kest"
  else
    rm -f "$file"
  fi
  PEAK[$dpi/$mode/$pages]="$(value peak_mb "$out")"
}
end_ratios() { awk 'NF == 4 && $2 > 0 { print $1 / $2 }' <<<"$1"; }
echo "== bench: capture"
for dpi in 144 600; do
  for mode in mono colour; do
    for pages in 1 10 100 1000; do
      if [ "$pages" -gt "${LONGEST[$dpi/$mode]}" ]; then continue; fi
      key="$dpi/$mode/$pages"
      # Each sampled page gives one pair (the page's end, and the deflate of its image right before
      # and right after it); a job of one page is printed seven times to have seven, one of ten
      # pages twice. Where the pairs do not decide the row, the job is printed again, up to three
      # more times (once more at 1000 pages).
      runs=1; [ "$pages" -ge 5 ] || runs=7; [ "$pages" != 10 ] || runs=2
      pairs=""
      for ((run = 0; run < runs; run++)); do capture_run pairs "$pages" "$dpi" "$mode"; done
      more=3; [ "$pages" -lt 1000 ] || more=1; [ "$pages" -ge 5 ] || [ "$EMULATED" = 1 ] || more=14
      while [ "$more" -gt 0 ] && [ "$(end_ratios "$pairs" | decide 1.2 le)" = "within noise" ]; do
        capture_run pairs "$pages" "$dpi" "$mode"; more=$((more - 1))
      done
      END_RATIOS[$key]="$(end_ratios "$pairs")"
      END_PAIRS[$key]="$(stats <<<"${END_RATIOS[$key]}")"
      PAGE_PAIRS[$key]="$(awk 'NF == 4 { print $3 }' <<<"$pairs" | stats)"
      PAGE_TO_FLOOR[$key]="$(awk 'NF == 4 && $2 > 0 { print $3 / $2 }' <<<"$pairs" | median)"
      PAGE_TO_FLOOR_BOUNDS[$key]="$(awk 'NF == 4 && $2 > 0 { print $3 / $2 }' <<<"$pairs" | bounds)"
      DRAW[$key]="$(awk 'NF == 4 { print $4 }' <<<"$pairs" | median)"
      DEFLATE[$key]="$(awk 'NF == 4 { print $2 }' <<<"$pairs" | median)"
      END_MS[$key]="$(awk 'NF == 4 { print $1 }' <<<"$pairs" | median)"
    done
  done
done

echo "== bench: the same report as PDF"
for pages in 10 100 1000; do
  # 60 lines a page in Courier 10, no headers, one PDF page per page.
  bench report "$pages" "$(winpath "$WORK/report-$pages.txt")" >/dev/null
  enscript -q -B -f Courier10 -L 60 -p "$WORK/report-$pages.ps" "$WORK/report-$pages.txt"
  ps2pdf "$WORK/report-$pages.ps" "$WORK/report-$pages.pdf"
  pdfpages="$(pdfinfo "$WORK/report-$pages.pdf" | sed -n 's/^Pages: *//p')"
  [ "$pdfpages" = "$pages" ] || { echo "the PDF has $pdfpages pages, not $pages"; exit 1; }
done

# The two sides of a pair take turns going first (A B, B A, A B, ...), so that neither gains from
# what the one before it left behind.
echo "== bench: conversion against pdftotext, $PAIRS pairs a size"
declare -A CONVERT_RATIOS CONVERT_RATIO CONVERT_RATE PDF_RATE CONVERT_PEAK PARSED TEXT_MB RATES OPEN ARCHIVE
pdftotext_ms() {
  local start ms; start=$(now_ms)
  pdftotext -layout "$WORK/report-$1.pdf" "$WORK/report-$1.pdf.txt"
  ms=$(( $(now_ms) - start )); [ "$ms" -gt 0 ] || ms=1
  echo "$ms"
}
convert_pair() {
  local pages=$1 pair=$2 file ms out rate pdfrate
  file="$(winpath "${WORKFILE[$pages]}")"
  [ $((pair % 2)) = 0 ] || ms="$(pdftotext_ms "$pages")"
  out="$(bench convert "$file")" || { echo "convert $pages failed:"; cat "$WORK/stderr.log"; exit 1; }
  need "convert $pages" "$out" convert_pages_per_s peak_mb parsed_mb text_kb || exit 1
  [ $((pair % 2)) = 1 ] || ms="$(pdftotext_ms "$pages")"
  rate="$(value convert_pages_per_s "$out")"
  pdfrate="$(calc "1000 * $pages / $ms")"
  ratios+="$(calc "$rate / $pdfrate")"$'\n'
  rates+="$rate"$'\n'; pdfrates+="$pdfrate"$'\n'
  peaks+="$(value peak_mb "$out")"$'\n'; parsed+="$(value parsed_mb "$out")"$'\n'
  TEXT_MB[$pages]="$(calc "$(value text_kb "$out") * 2 / 1024")"   # UTF-16: two bytes a character
}
for pages in 10 100 1000; do
  ratios="" rates="" pdfrates="" peaks="" parsed=""
  for ((pair = 0; pair < PAIRS; pair++)); do convert_pair "$pages" "$pair"; done
  while [ "$EMULATED" = 0 ] && [ "$pair" -lt $((3 * PAIRS)) ] && [ "$(decide 1.2 ge <<<"$ratios")" = "within noise" ]; do
    convert_pair "$pages" "$pair"; pair=$((pair + 1))
  done
  CONVERT_RATIOS[$pages]="$ratios"
  CONVERT_RATIO[$pages]="$(stats <<<"$ratios")"
  CONVERT_RATE[$pages]="$(median <<<"$rates")"; PDF_RATE[$pages]="$(median <<<"$pdfrates")"
  RATES[$pages]="$rates"
  CONVERT_PEAK[$pages]="$(median <<<"$peaks")"; PARSED[$pages]="$(median <<<"$parsed")"
done

echo "== bench: open and page 1, 10 against 1000 pages, $OPEN_RUNS processes of 9 pairs (quickest of 3 each)"
openpairs=""
open_run() {
  local out
  out="$(bench open "$(winpath "${WORKFILE[10]}")" "$(winpath "${WORKFILE[1000]}")")" || {
    echo "open failed:"; cat "$WORK/stderr.log"; exit 1; }
  need "open" "$out" pair || exit 1
  openpairs+="$(sed -n 's/^pair=//p' <<<"$out")"$'\n'
}
open_ratios() { awk 'NF == 4 && $1 > 0 { print $2 / $1 }' <<<"$openpairs"; }
for ((run = 0; run < OPEN_RUNS; run++)); do open_run; done
while [ "$run" -lt $((3 * OPEN_RUNS)) ] && [ "$(open_ratios | decide 1.2 le)" = "within noise" ]; do
  open_run; run=$((run + 1))
done
opens="$(open_ratios)"
open10="$(awk 'NF == 4 { print $1 }' <<<"$openpairs")"; open1000="$(awk 'NF == 4 { print $2 }' <<<"$openpairs")"
archive10="$(awk 'NF == 4 { print $3 }' <<<"$openpairs")"; archive1000="$(awk 'NF == 4 { print $4 }' <<<"$openpairs")"

echo "== bench: KEST.exe to its window and to page 1, 10 against 1000 pages, $START_PAIRS pairs"
# The first start of a prefix sets up what later starts find; it is not counted.
bench start "$KEST" >/dev/null || { echo "KEST.exe did not start:"; cat "$WORK/stderr.log"; exit 1; }
start_with() {
  local out
  out="$(bench start "$KEST" "$(winpath "${WORKFILE[$1]}")" "${@:2}")" || {
    echo "KEST.exe with $1 pages failed:" >&2; cat "$WORK/stderr.log" >&2; return 1; }
  need "KEST.exe with $1 pages" "$out" window_ms first_page_ms || return 1
  echo "$out"
}
windows="" firsts="" first10="" first1000=""
start_pair() {
  local pair=$1 small large pictures=()
  # The view as it was when page 1 was decided shown, of the first pair.
  [ "$pair" -gt 0 ] || pictures=("$(winpath "$WORK/first-page-10.bmp")" "$(winpath "$WORK/first-page-1000.bmp")")
  if [ $((pair % 2)) = 0 ]; then
    small="$(start_with 10 ${pictures[0]:+"${pictures[0]}"})"; large="$(start_with 1000 ${pictures[1]:+"${pictures[1]}"})"
  else
    large="$(start_with 1000 ${pictures[1]:+"${pictures[1]}"})"; small="$(start_with 10 ${pictures[0]:+"${pictures[0]}"})"
  fi
  windows+="$(value window_ms "$small")"$'\n'"$(value window_ms "$large")"$'\n'
  firsts+="$(calc "$(value first_page_ms "$large") / $(value first_page_ms "$small")")"$'\n'
  first10+="$(value first_page_ms "$small")"$'\n'; first1000+="$(value first_page_ms "$large")"$'\n'
}
for ((pair = 0; pair < START_PAIRS; pair++)); do start_pair "$pair"; done
while [ "$pair" -lt $((3 * START_PAIRS)) ] && [ "$(decide 1.2 le <<<"$firsts")" = "within noise" ]; do
  start_pair "$pair"; pair=$((pair + 1))
done

emulated_note() { [ "$EMULATED" = 0 ] || echo " under emulation"; }
# Against a program that runs natively, a program that runs under emulation is not judged.
decide_native() { if [ "$EMULATED" = 1 ]; then echo "not judged: Kest emulated, pdftotext native"; else decide "$@"; fi; }
echo
echo "Kest benchmark: $ARCH Release build under wine$(emulated_note), $(date -u '+%Y-%m-%d %H:%M UTC')," \
  "$(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg), took $(( (SECONDS - BENCH_START) / 60 )) min"
row "measurement" "Kest" "against" "ratio" "spread" "target" ""
for dpi in 144 600; do
  for mode in mono colour; do
    for pages in 1 10 100 1000; do
      key="$dpi/$mode/$pages"
      if [ -z "${END_PAIRS[$key]:-}" ]; then
        row "page end $dpi dpi $mode, $pages pages" "not run: too slow for one run$(emulated_note)" \
          "(measured up to ${LONGEST[$dpi/$mode]} pages)" "-" "" "" ""
        continue
      fi
      r="$(ratio_of "${END_PAIRS[$key]}")"
      row "page end $dpi dpi $mode, $pages pages" \
        "$(calc "${END_MS[$key]}") ms/page (engine drawing $(calc "${DRAW[$key]}"))" \
        "deflate $(calc "${DEFLATE[$key]}") ms/page" "${r}x" "$(spread "${END_PAIRS[$key]}")" "<= 1.2x" \
        "$(decide 1.2 le <<<"${END_RATIOS[$key]}")"
    done
  done
done
for combo in 144/mono 144/colour 600/mono; do
  if [ -z "${PAGE_PAIRS[$combo/1000]:-}" ]; then
    row "capture cost/page ${combo/\// dpi }, 1000 vs 10" "not run: no 1000-page job$(emulated_note)" "" "-" "" "" ""
    continue
  fi
  large="$(cut -d' ' -f1 <<<"${PAGE_PAIRS[$combo/1000]}")" small="$(cut -d' ' -f1 <<<"${PAGE_PAIRS[$combo/10]}")"
  # Each page's cost in units of the deflate measured around its end, so that the machine being
  # slower during one job than during the other does not count as the driver's.
  r="$(calc "${PAGE_TO_FLOOR[$combo/1000]} / ${PAGE_TO_FLOOR[$combo/10]}")"
  # Its interval: the bounds of the one median over the other's, at their widest.
  read -r low1000 high1000 <<<"${PAGE_TO_FLOOR_BOUNDS[$combo/1000]}"
  read -r low10 high10 <<<"${PAGE_TO_FLOOR_BOUNDS[$combo/10]}"
  interval="$(calc "$low1000 / $high10") $(calc "$high1000 / $low10")"
  row "capture cost/page ${combo/\// dpi }, 1000 vs 10" "$(calc "$large") ms/page" "$(calc "$small") ms/page" \
    "${r}x" "" "<= 1.2x" "$(judge "$interval" 1.2 le)"
done
o="$(stats <<<"$opens")"; r="$(ratio_of "$o")"
row "open + page 1, 1000 vs 10 pages" "$(calc "$(median <<<"$open1000")") ms" "$(calc "$(median <<<"$open10")") ms" \
  "${r}x" "$(spread "$o")" "<= 1.2x" \
  "$(decide 1.2 le <<<"$opens"); archive directory alone $(calc "$(median <<<"$archive1000")") vs $(calc "$(median <<<"$archive10")") ms"
w="$(stats <<<"$windows")"
row "KEST.exe to its main window" "$(calc "$(cut -d' ' -f1 <<<"$w")") ms" "" "-" "$(spread "$w")" "" \
  "(what a user waits for; no target)"
o="$(stats <<<"$firsts")"; r="$(ratio_of "$o")"
row "KEST.exe to page 1 on the screen, 1000 vs 10" "$(calc "$(median <<<"$first1000")") ms" \
  "$(calc "$(median <<<"$first10")") ms" "${r}x" "$(spread "$o")" "<= 1.2x" "$(decide 1.2 le <<<"$firsts")"
for pages in 10 100 1000; do
  r="$(ratio_of "${CONVERT_RATIO[$pages]}")"
  row "words+detection+parse+text, $pages pages" "$(calc "${CONVERT_RATE[$pages]}") pages/s" \
    "pdftotext -layout $(calc "${PDF_RATE[$pages]}") pages/s" "${r}x" "$(spread "${CONVERT_RATIO[$pages]}")" \
    ">= 1.2x" "$(decide_native 1.2 ge <<<"${CONVERT_RATIOS[$pages]}")"
done
marginal_cost_row "${RATES[10]}" "${RATES[100]}" "${RATES[1000]}"
r="$(calc "${PEAK[144/mono/1000]} / ${PEAK[144/mono/10]}")"
row "peak memory, driver's process, 1000 vs 10" "${PEAK[144/mono/1000]} MB" "${PEAK[144/mono/10]} MB" \
  "${r}x" "" "<= 1.5x" "$(verdict "$r <= 1.5")"
r="$(calc "(${CONVERT_PEAK[1000]} - ${TEXT_MB[1000]}) / ${CONVERT_PEAK[10]}")"
row "peak memory, conversion, 1000 vs 10" "$(calc "${CONVERT_PEAK[1000]}") MB less its text ${TEXT_MB[1000]} MB" \
  "$(calc "${CONVERT_PEAK[10]}") MB" "${r}x" "" "<= 1.5x" \
  "$(verdict "$r <= 1.5"); parsed, before the text: $(calc "${PARSED[1000]}") vs $(calc "${PARSED[10]}") MB"
echo "Ratios are medians of pairs, each pair measured one right after the other; the spread is the"
echo "lowest and highest pair. A row is met when the median's 95% confidence interval (ranks of the"
echo "sorted pairs) lies within its target, not met when it lies beyond it; more pairs are measured"
echo "where it crosses the target, and a row whose interval still crosses it is \"within noise\"."
echo "Page end: the driver's own part of a page, the image and the page's record written into the"
echo "archive, against zlib's deflate of the same page's bits at the work file's level by a deflater set"
echo "up once and reset for each page (as the archive writer keeps one), the mean of one right before and"
echo "one right after it, on up to ten pages spread over the job (fifty at 100 pages, a hundred at 1000;"
echo "a job of one page is printed seven times, one of ten twice, more where the row is not decided)."
echo "The engine's drawing of the page (wine's, on Windows the graphics engine's) is shown beside it,"
echo "not counted."
echo "Capture cost/page: the sampled pages' whole time, white page to page end (medians beside); the"
echo "ratio is that of the medians of each page's time over the deflate floor measured around its end."
echo "Conversion: open, detection on page 1, per-page rows, parse and tab-separated text of every page"
echo "in one process, against pdftotext -layout timed as the whole command, the two one after the other;"
echo "the device context it measures text with is made before its clock starts, as the program's page"
echo "view has its own. Its cost/page: what the pages from 100 to 1000 added to the time, per page,"
echo "against what the pages from 10 to 100 added, each pair's three conversions taken together; a"
echo "pair whose pages from 10 to 100 added no time has no such ratio and is dropped, as the row counts."
echo "Open + page 1: the work file opened, page 1's words built and its image read, in one process,"
echo "each side of a pair the quickest of three tries taken by turns; the archive's directory alone"
echo "is read beside it (walked once through the read cache's blocks and indexed by its names' hashes)."
echo "KEST.exe: started with the work file as a user starts it, timed from outside to its main window"
echo "and to page 1 on the screen: the page view's pixels read back from the screen, less what other"
echo "windows of the program (the start-up picture) cover of it, must show paper with the page's text"
echo "on it; then closed. The view as it was decided on is kept as first-page-10.bmp and -1000.bmp."
echo "Peak memory: peak working set of the process (capture: 144 dpi black and white); a conversion"
echo "of 1000 pages is held within 1.5x of one of 10 pages plus the size of its own text."
if [ "$EMULATED" = 1 ]; then
  echo "Under emulation: the 32-bit programs run emulated, several times slower than natively, and"
  echo "their ratios to each other hold; pdftotext runs natively, so the conversion against it is shown"
  echo "but not judged. The largest jobs were left out (see the rows that say so)."
fi
