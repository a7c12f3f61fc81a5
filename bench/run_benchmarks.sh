#!/usr/bin/env bash
# Runs every benchmark side by side with its baseline and prints one table of medians and ratios.
#
#   bench/run_benchmarks.sh --bin BUILD/bin --work DIR [--smoke] [--runs N] [--raw-mb S]
#                           [--batch-casts N] [--batch-raw-mb S] [--log-casts N] [--only LIST]
#                           [--strict]
#
# LIST names the parts to run, comma-separated: automatic, batch, samplelog, memory (default all).
# --smoke runs each benchmark once at tiny sizes and checks that it still does what it measures
# (exit statuses, the files each run leaves); it says nothing about speed. --strict fails when a
# target is missed. Absolute times are noise on a shared machine: only the ratios count.
set -euo pipefail

bin=""
work=""
smoke=0
strict=0
runs=9
batch_runs=3
raw_mb=50
small_raw_mb=5
batch_casts=50
batch_raw_mb=0.5
batch_big_raw_mb=50
memory_batch_casts=10
header_lines=100000
log_casts=50
only="automatic,batch,samplelog,memory"
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --smoke) smoke=1; shift ;;
    --full-if-asked)
      # CTest's full run: only when asked for, never by a plain `ctest` on a shared machine.
      if [ "${TIDEVAULT_RUN_BENCH:-}" != 1 ]; then
        echo "skipped: set TIDEVAULT_RUN_BENCH=1 (or run scripts/bench.sh) for the full benchmarks"
        exit 77
      fi
      shift ;;
    --strict) strict=1; shift ;;
    --only) only="$2"; shift 2 ;;
    --runs) runs="$2"; batch_runs="$2"; shift 2 ;;
    --raw-mb) raw_mb="$2"; shift 2 ;;
    --batch-casts) batch_casts="$2"; shift 2 ;;
    --batch-raw-mb) batch_raw_mb="$2"; shift 2 ;;
    --log-casts) log_casts="$2"; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
if [ -z "$bin" ] || [ -z "$work" ]; then
  echo "usage: $0 --bin BUILD/bin --work DIR [--smoke] [--runs N] [--raw-mb S]" \
    "[--batch-casts N] [--batch-raw-mb S] [--log-casts N] [--only LIST] [--strict]" >&2
  exit 2
fi
if [ "$smoke" = 1 ]; then
  runs=1 batch_runs=1 raw_mb=0.2 small_raw_mb=0.05 batch_casts=3 batch_raw_mb=0.02
  batch_big_raw_mb=0.2 memory_batch_casts=2 header_lines=2000 log_casts=3
fi

bin="$(cd "$bin" && pwd)"
term="$bin/tidevault-term"
gen="$bin/tidevault-gen-cruise"
measure="$bin/tidevault-bench-measure"
driver="$bin/tidevault-bench-samplelog"
for tool in "$term" "$gen" "$measure" "$driver"; do
  [ -x "$tool" ] || { echo "missing $tool: build the target tidevault-bench-tools" >&2; exit 2; }
done
command -v 7za >/dev/null || { echo "7za is not installed (p7zip-full)" >&2; exit 2; }

# The work directory is emptied: only one that this script made (or a new one) is touched;
# its cruises carry a drives.env.
ours() { [ -f "$1/.tidevault-bench" ] || compgen -G "$1/*/drives.env" >/dev/null; }
if [ -d "$work" ] && [ -n "$(ls -A "$work")" ] && ! ours "$work"; then
  echo "$work is not empty and was not made by this script: choose another --work" >&2
  exit 2
fi
rm -rf "$work"
mkdir -p "$work"
touch "$work/.tidevault-bench"
work="$(cd "$work" && pwd)"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
failures=0
wanted() { [[ ",$only," == *",$1,"* ]]; }

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# --- measuring ----------------------------------------------------------------------------------

# timed NAME command...: one measured run; appends "seconds maxrss status cpu-seconds" to
# $work/NAME.runs.
timed() {
  local name="$1"
  shift
  local status=0
  "$measure" "$work/$name.runs" "$@" || status=$?
  return $status
}

# The median of column 1 (seconds), 2 (KiB) or 4 (CPU seconds) of a runs file.
median() {
  awk -v c="$2" '{print $c}' "$work/$1.runs" | sort -g |
    awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2];
         else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

maximum() {
  awk -v c="$2" 'BEGIN {m = 0} $c > m {m = $c} END {print m}' "$work/$1.runs"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "nan"}'; }
at_most() { awk -v a="$1" -v b="$2" 'BEGIN {print (a <= b) ? "yes" : "no"}'; }
at_least() { awk -v a="$1" -v b="$2" 'BEGIN {print (a >= b) ? "yes" : "no"}'; }
mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
secs() { awk -v s="$1" 'BEGIN {printf "%.4f", s}'; }

rows=()
missed=0
# row BENCHMARK TIDEVAULT BASELINE_NAME BASELINE RATIO TARGET MET [CPU_RATIO]
row() {
  rows+=("| $1 | $2 | $3 | $4 | $5 | $6 | $7 | ${8:--} |")
  if [ "$7" = "no" ]; then missed=$((missed + 1)); fi
}

# cpu_ratio TIDEVAULT_RUNS BASELINE_RUNS: the ratio of the median CPU times.
cpu_ratio() { ratio "$(median "$1" 4)" "$(median "$2" 4)"; }

# memory_row LABEL SMALL_RUNS BIG_RUNS: peak memory at two raw-file sizes; the target is under
# 32 MiB at both and no growth with the raw file (a quarter, or 1 MiB, of slack for noise).
memory_row() {
  local small big
  small=$(maximum "$2" 2)
  big=$(maximum "$3" 2)
  row "peak memory, $1" "$(mib "$small") / $(mib "$big") MiB" "32 MiB" "32 MiB" \
    "$(ratio "$big" "$small") (growth)" "< 32 MiB, flat" \
    "$(awk -v a="$small" -v b="$big" \
      'BEGIN {print (a < 32768 && b < 32768 && b < a * 1.25 + 1024) ? "yes" : "no"}')"
}

# --- cruises ------------------------------------------------------------------------------------

# cruise NAME generator-args...: writes a cruise into $work/NAME and keeps its pristine settings.
cruise() {
  local name="$1"
  shift
  "$gen" --out "$work/$name" "$@" >/dev/null
  cp "$work/$name/c/tidevault/tidevault.cfg" "$work/$name/settings.orig"
}

drives_of() { echo "C=$work/$1/c;D=$work/$1/d;K=$work/$1/k;Q=$work/$1/q"; }

# --- 1. the automatic run of one cast -----------------------------------------------------------

# Puts the cruise back as the deck unit left it: settings at cast 001, nothing copied yet.
reset_automatic() {
  local root="$work/$1"
  cp "$root/settings.orig" "$root/c/tidevault/tidevault.cfg"
  rm -f "$root"/d/1711SR/*.prn "$root"/q/CODES/2017/1711/MRK/1711* \
    "$root"/q/CODES/2017/1711/CTD/1711* "$root"/q/CODES/2017/1711/LOGS/1711*
  sync
}

# The copies the automatic run makes, done by cp and cat: the floor of its work. A plain sh
# script ($1 = the cruise), so that the baseline carries no more start-up than it must.
copy_floor='d="$1/d/1711SR/1711001" q="$1/q/CODES/2017/1711"
cp "$d.mrk" "$d.bl" "$d.hdr" "$d.nav" "$d.xmlcon" "$d.hex" "$q/MRK/" &&
cat "$d.hdr" "$d.bl" "$d.nav" >"$d.prn" &&
cp "$d.hex" "$d.nav" "$d.bl" "$d.xmlcon" "$d.hdr" "$d.prn" "$d.mrk" "$q/CTD/"'

# Checks what one automatic run of Tidevault left behind.
check_automatic() {
  local root="$work/$1" d="$work/$1/d/1711SR" q="$work/$1/q/CODES/2017/1711" f
  for f in mrk bl hdr nav xmlcon hex; do
    cmp -s "$d/1711001.$f" "$q/MRK/1711001.$f" || fail "$1: MRK copy of 1711001.$f"
  done
  for f in hex nav bl xmlcon hdr prn mrk; do
    cmp -s "$d/1711001.$f" "$q/CTD/1711001.$f" || fail "$1: CTD copy of 1711001.$f"
  done
  cat "$d/1711001.hdr" "$d/1711001.bl" "$d/1711001.nav" | cmp -s - "$d/1711001.prn" ||
    fail "$1: print file"
  ls "$q"/LOGS/ | grep -qi '^1711001\.log$' || fail "$1: no sample log"
  sed -n 3p "$root/c/tidevault/tidevault.cfg" | grep -q '^002' || fail "$1: cast number not advanced"
}

# automatic_runs NAME RUNS: Tidevault and the copy floor, alternating which goes first.
automatic_runs() {
  local name="$1" n="$2" root="$work/$1" i side
  export TIDEVAULT_DRIVES
  TIDEVAULT_DRIVES="$(drives_of "$name")"
  # One run of each side first, not counted: the first run after the files were written pays
  # for the disk catching up with them.
  reset_automatic "$name"
  "$term" </dev/null >/dev/null 2>&1 || true
  reset_automatic "$name"
  sh -c "$copy_floor" sh "$root" || true
  for ((i = 1; i <= n; i++)); do
    for side in $( ((i % 2)) && echo "tidevault floor" || echo "floor tidevault"); do
      reset_automatic "$name"
      if [ "$side" = tidevault ]; then
        timed "$name.tidevault" "$term" </dev/null >"$work/$name.out" 2>&1 ||
          fail "$name: tidevault-term ended with status $? (see $work/$name.out)"
        if [ "$i" = 1 ]; then check_automatic "$name"; fi
      else
        timed "$name.floor" sh -c "$copy_floor" sh "$root" || fail "$name: copy floor"
      fi
    done
  done
}

if wanted automatic; then
  echo "== automatic run: 1 cast, ${raw_mb} MB raw file, archiver replaced by a no-op" >&2
  cruise auto --casts 1 --raw-mb "$raw_mb"
  automatic_runs auto "$runs"

  t=$(median auto.tidevault 1)
  f=$(median auto.floor 1)
  r=$(ratio "$t" "$f")
  row "automatic run, 1 cast, ${raw_mb} MB raw (no-op archiver)" "$(secs "$t") s" "cp + cat of the same files" \
    "$(secs "$f") s" "$r" "<= 1.2" "$(at_most "$r" 1.2)" "$(cpu_ratio auto.tidevault auto.floor)"
  longest=$(maximum auto.tidevault 1)
  row "automatic run ends at end of input (notice's 30 s)" "longest $(secs "$longest") s" "30 s timer" \
    "30 s" "$(ratio "$longest" 30)" "ends at once" "$(at_most "$longest" 5)"
fi

# --- 2. the batch backup of many casts ----------------------------------------------------------

reset_batch() {
  local root="$work/$1"
  cp "$root/settings.orig" "$root/c/tidevault/tidevault.cfg"
  rm -f "$root"/c/TEMP/1711* "$root"/k/1711SR/1711*
  sync
}

# The same 7za commands the batch launches (two archives a cast), one after the other, each
# waited for ($1 = the cruise, $2 = the number of casts).
serial_loop='n=1
while [ "$n" -le "$2" ]; do
  base=$(printf "1711%03d" "$n")
  7za a -ssc- "$1/c/TEMP/$base" "$1/d/1711SR/$base*.*" </dev/null >/dev/null || exit 1
  7za a -ssc- "$1/k/1711SR/$base" "$1/d/1711SR/$base*.*" </dev/null >/dev/null || exit 1
  n=$((n + 1))
done'

check_batch() {
  local root="$work/$1" casts="$2" n base dir archive
  for ((n = 1; n <= casts; n++)); do
    base=$(printf '1711%03d' "$n")
    for dir in c/TEMP k/1711SR; do
      archive="$root/$dir/$base.7z"
      [ -f "$archive" ] || { fail "$1: no archive $dir/$base.7z"; continue; }
      7za l "$archive" | grep -q "$base.hex" || fail "$1: $dir/$base.7z lacks $base.hex"
    done
  done
  sed -n 3p "$root/c/tidevault/tidevault.cfg" | grep -q "$(printf '^%03d' $((casts + 1)))" ||
    fail "$1: settings do not name the cast after the batch"
}

# batch_runs NAME CASTS RUNS [noloop]: Tidevault's batch ("batch", then end of input answers No
# at the first missing cast and quits) and the serial loop.
batch_runs() {
  local name="$1" casts="$2" n="$3" loop="${4:-loop}" root="$work/$1" i side sides
  export TIDEVAULT_DRIVES
  TIDEVAULT_DRIVES="$(drives_of "$name")"
  for ((i = 1; i <= n; i++)); do
    sides="tidevault"
    if [ "$loop" = loop ]; then
      sides=$( ((i % 2)) && echo "tidevault loop" || echo "loop tidevault")
    fi
    for side in $sides; do
      reset_batch "$name"
      if [ "$side" = tidevault ]; then
        timed "$name.tidevault" "$term" < <(echo batch) >"$work/$name.out" 2>&1 ||
          fail "$name: tidevault-term ended with status $? (see $work/$name.out)"
        if [ "$i" = 1 ] && [ "$loop" = loop ]; then check_batch "$name" "$casts"; fi
      else
        timed "$name.loop" sh -c "$serial_loop" sh "$root" "$casts" || fail "$name: serial loop"
      fi
    done
  done
}

if wanted batch; then
  echo "== batch backup: $batch_casts casts of ${batch_raw_mb} MB raw, real 7za" >&2
  cruise batch --casts "$batch_casts" --raw-mb "$batch_raw_mb" --manual --system-archiver
  batch_runs batch "$batch_casts" "$batch_runs"
  t=$(median batch.tidevault 1)
  l=$(median batch.loop 1)
  r=$(ratio "$t" "$l")
  row "batch backup, $batch_casts casts of ${batch_raw_mb} MB raw (real 7za)" "$(secs "$t") s" \
    "serial shell loop of the same 7za commands" "$(secs "$l") s" "$r" "<= 1.1" "$(at_most "$r" 1.1)" \
    "$(cpu_ratio batch.tidevault batch.loop)"
  fixed=$((batch_casts * 20))
  speedup=$(ratio "$fixed" "$t")
  row "batch backup against the fixed 20 s a cast" "$(secs "$t") s" "20 s x $batch_casts casts" "$fixed s" \
    "${speedup}x faster" ">= 10x faster" "$(at_least "$speedup" 10)"
fi

# --- 3. sample log and header -------------------------------------------------------------------

# Takes away what an earlier run wrote, so that every run writes new files as on a cruise.
reset_outputs() {
  local root="$work/$1"
  rm -f "$root"/d/1711SR/*.prn "$root"/q/CODES/2017/1711/MRK/1711* \
    "$root"/q/CODES/2017/1711/LOGS/1711*
  sync
}

# The files of casts 1 to COUNT with the given extensions, for cat.
cast_files() {
  local name="$1" count="$2" k extension
  shift 2
  for ((k = 1; k <= count; k++)); do
    for extension in "$@"; do printf '%s\n' "$work/$name/d/1711SR/$(printf '1711%03d' "$k").$extension"; done
  done
}

# reading NAME MODE COUNT BASELINE...: the driver's work on casts 1 to COUNT against the baseline
# command (cat of the same bytes).
reading() {
  local name="$1" mode="$2" count="$3" i n="$runs"
  shift 3
  # A run of one cast takes a few milliseconds, where the scheduler's noise is largest.
  if [ "$count" = 1 ]; then n=$((runs * 3)); fi
  export TIDEVAULT_DRIVES
  TIDEVAULT_DRIVES="$(drives_of "$name")"
  for ((i = 1; i <= n; i++)); do
    reset_outputs "$name"
    timed "$name.tidevault" "$driver" "$mode" 1711001 "$count" >"$work/$name.out" 2>&1 ||
      fail "$name: the driver ended with status $? (see $work/$name.out)"
    reset_outputs "$name"
    timed "$name.baseline" "$@" >/dev/null || fail "$name: baseline"
  done
}

if wanted samplelog; then
  echo "== sample log from the marker file and from the bottle summary, header loading" >&2
  # One cast alone (what the operator waits for), and every cast of a cruise of log_casts casts,
  # whose data directory then holds seven files a cast.
  for count in 1 "$log_casts"; do
    cruise "marker$count" --casts "$count" --raw-mb 0.01
    mapfile -t files < <(cast_files "marker$count" "$count" mrk hdr nav)
    reading "marker$count" marker "$count" cat "${files[@]}"
    cruise "bottle$count" --casts "$count" --raw-mb 0.01 --no-markers --bottle-summary
    mapfile -t files < <(cast_files "bottle$count" "$count" btl)
    reading "bottle$count" bottle "$count" cat "${files[@]}"
  done
  cruise header --casts 1 --raw-mb 0.01 --header-lines "$header_lines"
  reading header header 1 cat "$work/header/d/1711SR/1711001.hdr"
  # The cruise copy and print file of a long header against the same copies by cp and cat.
  cruise printfile --casts 1 --raw-mb 0.01 --header-lines "$header_lines"
  print_floor='d="$1/d/1711SR/1711001" q="$1/q/CODES/2017/1711"
  cp "$d.mrk" "$d.bl" "$d.hdr" "$d.nav" "$d.xmlcon" "$d.hex" "$q/MRK/" &&
  cat "$d.hdr" "$d.bl" "$d.nav" >"$d.prn"'
  reading printfile printfile 1 sh -c "$print_floor" sh "$work/printfile"

  for row in "marker1|sample log of 1 cast from .mrk, 24 bottles|cat of its .mrk .hdr .nav" \
    "bottle1|sample log of 1 cast from .btl, 24 bottles|cat of its .btl" \
    "marker$log_casts|sample logs of all $log_casts casts of a cruise, from .mrk|cat of their .mrk .hdr .nav" \
    "bottle$log_casts|sample logs of all $log_casts casts of a cruise, from .btl|cat of their .btl" \
    "header|header load at start-up, $header_lines-line .hdr|cat of the .hdr" \
    "printfile|cruise copy + print file, $header_lines-line .hdr|cp + cat of the same files"; do
    IFS='|' read -r name label base <<<"$row"
    t=$(median "$name.tidevault" 1)
    c=$(median "$name.baseline" 1)
    r=$(ratio "$t" "$c")
    row "$label" "$(secs "$t") s" "$base" "$(secs "$c") s" "$r" "<= 2" "$(at_most "$r" 2)" \
      "$(cpu_ratio "$name.tidevault" "$name.baseline")"
  done
fi

# --- 4. peak memory -----------------------------------------------------------------------------

if wanted memory; then
  echo "== peak memory of tidevault-term" >&2
  if [ ! -f "$work/auto.tidevault.runs" ]; then
    cruise auto --casts 1 --raw-mb "$raw_mb"
    automatic_runs auto 1
  fi
  cruise auto_small --casts 1 --raw-mb "$small_raw_mb"
  automatic_runs auto_small 1
  memory_row "automatic run, ${small_raw_mb} MB / ${raw_mb} MB raw" auto_small.tidevault auto.tidevault

  # The batch with the no-op archiver: the peak a run reports includes the children it waited
  # for, and 7za's own memory is not the program's.
  for size in "$batch_raw_mb" "$batch_big_raw_mb"; do
    cruise "membatch_$size" --casts "$memory_batch_casts" --raw-mb "$size" --manual
    batch_runs "membatch_$size" "$memory_batch_casts" 1 noloop
  done
  memory_row "batch of $memory_batch_casts casts, ${batch_raw_mb} MB / ${batch_big_raw_mb} MB raw" \
    "membatch_$batch_raw_mb.tidevault" "membatch_$batch_big_raw_mb.tidevault"
fi

# --- the table ----------------------------------------------------------------------------------

{
  echo "| benchmark | Tidevault (median) | baseline | baseline (median) | ratio | target | met | CPU-time ratio |"
  echo "|---|---|---|---|---|---|---|---|"
  printf '%s\n' "${rows[@]}"
  echo
  echo "Medians of $runs runs ($batch_runs for the batch, $((runs * 3)) for a single cast's sample log and the header); machine: $(nproc) cores," \
    "$(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo)," \
    "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //');" \
    "load average (1, 5, 15 min) before: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg)."
} | tee "$work/results.md"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed: the benchmarks above did not measure what they should" >&2
  exit 1
fi
if [ "$strict" = 1 ] && [ "$missed" -gt 0 ]; then
  echo "$missed target(s) missed" >&2
  exit 1
fi
exit 0
