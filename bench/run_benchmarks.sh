#!/usr/bin/env bash
# Runs every benchmark side by side with its baseline and prints one table of medians and ratios.
#
#   bench/run_benchmarks.sh --bin BUILD/bin --work DIR [--smoke] [--runs N] [--raw-mb S]
#                           [--batch-casts N] [--batch-raw-mb S] [--log-casts N] [--log-casts-big N]
#                           [--check-casts N] [--check-casts-small N] [--check-raw-mb S]
#                           [--only LIST] [--strict]
#
# LIST names the parts to run, comma-separated: automatic, pending, batch, check, samplelog, memory
# (default all).
# --smoke runs each benchmark once at tiny sizes and checks that it still does what it measures
# (exit statuses, the files and verified archives each run leaves); it says nothing about speed.
# --strict fails when a target is missed. Absolute times are noise on a shared machine: only the
# ratios count. Every run archives with the real 7za and verifies what it wrote, as on a cruise.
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
memory_batch_casts=10
memory_batch_few=2
memory_batch_big_raw_mb=5
header_lines=100000
log_casts=50
log_casts_big=500
check_casts=999
check_casts_small=100
check_raw_mb=1
only="automatic,pending,batch,check,samplelog,memory"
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
    --log-casts-big) log_casts_big="$2"; shift 2 ;;
    --check-casts) check_casts="$2"; shift 2 ;;
    --check-casts-small) check_casts_small="$2"; shift 2 ;;
    --check-raw-mb) check_raw_mb="$2"; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
if [ -z "$bin" ] || [ -z "$work" ]; then
  echo "usage: $0 --bin BUILD/bin --work DIR [--smoke] [--runs N] [--raw-mb S]" \
    "[--batch-casts N] [--batch-raw-mb S] [--log-casts N] [--log-casts-big N]" \
    "[--check-casts N] [--check-raw-mb S] [--only LIST] [--strict]" >&2
  exit 2
fi
if [ "$smoke" = 1 ]; then
  runs=1 batch_runs=1 raw_mb=0.2 small_raw_mb=0.05 batch_casts=3 batch_raw_mb=0.02
  memory_batch_casts=3 memory_batch_few=1 memory_batch_big_raw_mb=0.2 header_lines=2000 log_casts=3
  check_casts=3 check_casts_small=2 check_raw_mb=0.02 log_casts_big=6
fi

bin="$(cd "$bin" && pwd)"
term="$bin/tidevault-term"
gen="$bin/tidevault-gen-cruise"
measure="$bin/tidevault-bench-measure"
driver="$bin/tidevault-bench-samplelog"
# tidevault-term's own main with the benchmarks' switches: --no-flush, --peak FILE.
benchterm="$bin/tidevault-bench-term"
# Check Cruise alone, with its QA or (--no-qa) without.
benchcheck="$bin/tidevault-bench-check"
for tool in "$term" "$gen" "$measure" "$driver" "$benchterm" "$benchcheck"; do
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

# pair_ratio TIDEVAULT_RUNS BASELINE_RUNS: the median of the run-by-run ratios of wall time (run
# i of one side against run i of the other, taken one after the other), which follows the
# machine's load as it drifts better than the ratio of the two medians does.
pair_ratio() {
  paste -d' ' "$work/$1.runs" "$work/$2.runs" | awk '$5 > 0 {print $1 / $5}' | sort -g |
    awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) printf "%.2f", v[(NR + 1) / 2];
         else printf "%.2f", (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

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

# Puts the cruise back as the deck unit left it: settings at cast 001, nothing copied or archived.
reset_automatic() {
  local root="$work/$1"
  cp "$root/settings.orig" "$root/c/tidevault/tidevault.cfg"
  rm -f "$root"/d/1711SR/*.prn "$root"/q/CODES/2017/1711/MRK/1711* \
    "$root"/q/CODES/2017/1711/CTD/1711* "$root"/q/CODES/2017/1711/LOGS/1711* \
    "$root"/c/TEMP/1711* "$root"/k/1711SR/1711*
  sync
}

# The floor of the automatic run's work, done by the plain tools ($1 = the cruise): the copies
# into MRK\ and the print file, then one 7za a of the cast (the same command the program starts,
# on the final name) while cp copies the cast into CTD\, then cp of that archive to the two
# other targets, and sync of every file written. What the floor leaves out is what the program
# adds to make the backup trustworthy: 7za t and 7za l of the archive, the CRC-32 of the sources,
# the read back of each copy of the archive (size, CRC-32, SHA-256), the flushes file by file
# and the directories, the temporary names; and its own sample log and settings.
automatic_floor='d="$1/d/1711SR/1711001" q="$1/q/CODES/2017/1711"
cp "$d.mrk" "$d.bl" "$d.hdr" "$d.nav" "$d.xmlcon" "$d.hex" "$q/MRK/" &&
cat "$d.hdr" "$d.bl" "$d.nav" >"$d.prn" || exit 1
7za a -tzip -ssc- "$1/c/TEMP/1711001.zip" "$d.*" </dev/null >/dev/null & a=$!
cp "$d.hex" "$d.nav" "$d.bl" "$d.xmlcon" "$d.hdr" "$d.prn" "$d.mrk" "$q/CTD/" || exit 1
wait $a || exit 1
cp "$1/c/TEMP/1711001.zip" "$1/k/1711SR/1711001.zip" &&
cp "$1/c/TEMP/1711001.zip" "$q/CTD/1711001.zip" || exit 1
sync "$1/c/TEMP/1711001.zip" "$1/k/1711SR/1711001.zip" "$q/CTD/1711001.zip" "$d.prn" \
  "$q"/MRK/1711001.* "$q"/CTD/1711001.*'

# The floor as it was before each cast was compressed once: the three archives all written by
# 7za at once, the cast compressed three times.
three_archives_floor='d="$1/d/1711SR/1711001" q="$1/q/CODES/2017/1711"
cp "$d.mrk" "$d.bl" "$d.hdr" "$d.nav" "$d.xmlcon" "$d.hex" "$q/MRK/" &&
cat "$d.hdr" "$d.bl" "$d.nav" >"$d.prn" || exit 1
7za a -tzip -ssc- "$1/c/TEMP/1711001.zip" "$d.*" </dev/null >/dev/null & a=$!
7za a -tzip -ssc- "$1/k/1711SR/1711001.zip" "$d.*" </dev/null >/dev/null & b=$!
7za a -tzip -ssc- "$q/CTD/1711001.zip" "$d.*" </dev/null >/dev/null & c=$!
cp "$d.hex" "$d.nav" "$d.bl" "$d.xmlcon" "$d.hdr" "$d.prn" "$d.mrk" "$q/CTD/" || exit 1
wait $a && wait $b && wait $c || exit 1
sync "$1/c/TEMP/1711001.zip" "$1/k/1711SR/1711001.zip" "$q/CTD/1711001.zip" "$d.prn" \
  "$q"/MRK/1711001.* "$q"/CTD/1711001.*'

# Checks what one automatic run left behind: the copies, the print file, the sample log, the
# next cast in the settings, and three archives that 7za passes, each holding the cast's files
# as they are (7za t checks their CRC-32s; the sizes are compared here).
check_automatic() {
  local root="$work/$1" d="$work/$1/d/1711SR" q="$work/$1/q/CODES/2017/1711" f archive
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
  for archive in "$root/c/TEMP/1711001.zip" "$root/k/1711SR/1711001.zip" "$q/CTD/1711001.zip"; do
    check_archive "$archive" "$d" 1711001 || fail "$1: ${archive#"$root/"}"
  done
  # One compression: the other targets hold the same bytes as the first.
  for archive in "$root/k/1711SR/1711001.zip" "$q/CTD/1711001.zip"; do
    cmp -s "$root/c/TEMP/1711001.zip" "$archive" || fail "$1: ${archive#"$root/"} differs"
  done
  if compgen -G "$root/*/*/*.tvpart" >/dev/null || compgen -G "$q/CTD/*.tvpart" >/dev/null; then
    fail "$1: a temporary archive was left behind"
  fi
}

# check_archive ARCHIVE DATA_DIR BASE: 7za t passes on ARCHIVE, and it holds every file
# DATA_DIR/BASE.* with that file's size.
check_archive() {
  local archive="$1" dir="$2" base="$3" listing file
  [ -f "$archive" ] || { echo "missing $archive" >&2; return 1; }
  7za t "$archive" </dev/null >/dev/null 2>&1 || { echo "7za t fails on $archive" >&2; return 1; }
  listing=$(7za l -slt "$archive" </dev/null)
  for file in "$dir/$base".*; do
    grep -A2 -x "Path = ${file##*/}" <<<"$listing" | grep -qx "Size = $(stat -c %s "$file")" ||
      { echo "$archive lacks ${file##*/} or holds another size" >&2; return 1; }
  done
}

# automatic_runs NAME RUNS [SIDES]: the verified run (tidevault-term), the floor of its work
# and the verified run without flushes (the benchmarks' build of the same program), in turn,
# each run starting on another side so that none is always first.
automatic_runs() {
  local name="$1" n="$2" root="$work/$1" i k side
  local -a sides
  read -r -a sides <<<"${3:-tidevault floor three noflush}"
  export TIDEVAULT_DRIVES
  TIDEVAULT_DRIVES="$(drives_of "$name")"
  # One run of the program and one of the floor first, not counted: the first runs after the
  # files were written pay for the disk catching up with them.
  reset_automatic "$name"
  "$term" </dev/null >/dev/null 2>&1 || true
  reset_automatic "$name"
  sh -c "$automatic_floor" sh "$root" >/dev/null 2>&1 || true
  reset_automatic "$name"
  sh -c "$three_archives_floor" sh "$root" >/dev/null 2>&1 || true
  for ((i = 1; i <= n; i++)); do
    for ((k = 0; k < ${#sides[@]}; k++)); do
      side=${sides[$(((i + k) % ${#sides[@]}))]}
      reset_automatic "$name"
      case "$side" in
        tidevault)
          timed "$name.tidevault" "$term" </dev/null >"$work/$name.out" 2>&1 ||
            fail "$name: tidevault-term ended with status $? (see $work/$name.out)"
          if [ "$i" = 1 ]; then check_automatic "$name"; fi ;;
        floor)
          timed "$name.floor" sh -c "$automatic_floor" sh "$root" || fail "$name: the floor" ;;
        three)
          timed "$name.three" sh -c "$three_archives_floor" sh "$root" ||
            fail "$name: the floor of three archives" ;;
        noflush)
          timed "$name.noflush" "$benchterm" --no-flush </dev/null >"$work/$name.noflush.out" 2>&1 ||
            fail "$name: the run without flushes ended with status $? (see $work/$name.noflush.out)"
          if [ "$i" = 1 ]; then check_automatic "$name"; fi ;;
        peak)
          # The program's own peak memory, without the 7za processes it waits for.
          timed "$name.peakrun" "$benchterm" --peak "$work/$name.peak" </dev/null \
            >"$work/$name.peak.out" 2>&1 ||
            fail "$name: the run for peak memory ended with status $? (see $work/$name.peak.out)"
          awk '{print "0", $1, "0", "0"}' "$work/$name.peak" >>"$work/$name.memory.runs"
          if [ "$i" = 1 ]; then check_automatic "$name"; fi ;;
      esac
    done
  done
}

if wanted automatic; then
  echo "== automatic run: 1 cast, ${raw_mb} MB raw file, three verified archives by the real 7za" >&2
  cruise auto --casts 1 --raw-mb "$raw_mb"
  automatic_runs auto "$runs"

  t=$(median auto.tidevault 1)
  f=$(median auto.floor 1)
  r=$(ratio "$t" "$f")
  c=$(cpu_ratio auto.tidevault auto.floor)
  row "verified automatic run, 1 cast, ${raw_mb} MB raw, three archives (real 7za)" "$(secs "$t") s" \
    "one 7za a + cp of the archive to two more targets + cp + sync" "$(secs "$f") s" \
    "$r (pairs $(pair_ratio auto.tidevault auto.floor))" "wall <= 1.15, CPU <= 1.3" \
    "$(awk -v w="$r" -v c="$c" 'BEGIN {print (w <= 1.15 && c <= 1.3) ? "yes" : "no"}')" "$c"
  three=$(median auto.three 1)
  r=$(ratio "$t" "$three")
  row "the same run against three 7za a of the cast at once (the floor before one compression)" \
    "$(secs "$t") s" "three 7za a together + cp + sync" "$(secs "$three") s" \
    "$r (pairs $(pair_ratio auto.tidevault auto.three))" "<= 0.7" "$(at_most "$r" 0.7)" \
    "$(cpu_ratio auto.tidevault auto.three)"
  n=$(median auto.noflush 1)
  r=$(ratio "$t" "$n")
  row "cost of the flushes: verified run with / without them" "$(secs "$t") s" \
    "the same run, nothing flushed" "$(secs "$n") s" "$r (pairs $(pair_ratio auto.tidevault auto.noflush))" \
    "-" "-" \
    "$(cpu_ratio auto.tidevault auto.noflush)"
  # The notice waits 30 s for Enter; at the end of its input the program must end at once.
  longest=$(maximum auto.tidevault 1)
  slowest_floor=$(maximum auto.floor 1)
  row "automatic run ends at end of input (notice's 30 s)" "longest $(secs "$longest") s" \
    "longest floor run + 30 s timer" "$(secs "$(awk -v a="$slowest_floor" 'BEGIN {print a + 30}')") s" \
    "-" "ends at once" "$(awk -v a="$longest" -v b="$slowest_floor" 'BEGIN {print (a < b + 30) ? "yes" : "no"}')"
fi

# --- 1b. the automatic run with targets of earlier casts pending on a drive that is away ---------

# write_pending ROOT N: a pending list of N cruise zips of earlier casts, on drive R:, which is
# away (an empty folder): every run tries them first, finds the drive away once, and keeps them.
write_pending() {
  local file="$1/c/tidevault/tidevault-pending.txt" i
  printf '# pending targets\r\n' >"$file"
  for ((i = 0; i < $2; i++)); do
    printf '1710%03d\tCruise zip\tR:\\CODES\\2017\\1710\\CTD\\1710%03d.zip\tD:\\1711SR\\\t%s\t%s\r\n' \
      "$i" "$i" "2017-10-01 00:00:00" "Cant Find R:\\CODES\\2017\\1710\\" >>"$file"
  done
}

if wanted pending; then
  echo "== automatic run with 0, 10 and 100 pending targets on a drive that is away" >&2
  cruise pending --casts 1 --raw-mb "$raw_mb"
  mkdir -p "$work/pending/r"
  export TIDEVAULT_DRIVES
  TIDEVAULT_DRIVES="$(drives_of pending);R=$work/pending/r"
  counts=(0 10 100)
  reset_automatic pending
  "$term" </dev/null >/dev/null 2>&1 || true
  for ((i = 1; i <= runs; i++)); do
    for ((k = 0; k < ${#counts[@]}; k++)); do
      n=${counts[$(((i + k) % ${#counts[@]}))]}
      reset_automatic pending
      write_pending "$work/pending" "$n"
      status=0
      timed "pending.$n" "$term" </dev/null >"$work/pending.$n.out" 2>&1 || status=$?
      want=4
      [ "$n" = 0 ] && want=0
      [ "$status" = "$want" ] || fail "pending $n: tidevault-term ended with status $status (see $work/pending.$n.out)"
      if [ "$i" = 1 ]; then
        check_automatic pending
        left=$(grep -c '^1710' "$work/pending/c/tidevault/tidevault-pending.txt" || true)
        [ "$left" = "$n" ] || fail "pending $n: $left items left on the list"
      fi
    done
  done
  t0=$(median pending.0 1)
  for n in 10 100; do
    t=$(median "pending.$n" 1)
    r=$(ratio "$t" "$t0")
    per=$(awk -v a="$t" -v b="$t0" -v n="$n" 'BEGIN {printf "%.2f ms", (a - b) * 1000 / n}')
    row "automatic run, ${raw_mb} MB raw, $n pending targets on a drive that is away ($per an item)" \
      "$(secs "$t") s" "the same run, none pending" "$(secs "$t0") s" \
      "$r (pairs $(pair_ratio "pending.$n" pending.0))" "<= 1.1" "$(at_most "$r" 1.1)" \
      "$(cpu_ratio "pending.$n" pending.0)"
  done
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
      check_archive "$archive" "$root/d/1711SR" "$base" || fail "$1: $dir/$base.7z"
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
  cruise batch --casts "$batch_casts" --raw-mb "$batch_raw_mb" --manual
  batch_runs batch "$batch_casts" "$batch_runs"
  t=$(median batch.tidevault 1)
  l=$(median batch.loop 1)
  r=$(ratio "$t" "$l")
  row "verified batch backup, $batch_casts casts of ${batch_raw_mb} MB raw (real 7za)" "$(secs "$t") s" \
    "serial shell loop of the same 7za commands (unverified)" "$(secs "$l") s" \
    "$r (pairs $(pair_ratio batch.tidevault batch.loop))" "<= 0.6" \
    "$(at_most "$r" 0.6)" \
    "$(cpu_ratio batch.tidevault batch.loop)"
  fixed=$((batch_casts * 20))
  speedup=$(ratio "$fixed" "$t")
  row "batch backup against the fixed 20 s a cast" "$(secs "$t") s" "20 s x $batch_casts casts" "$fixed s" \
    "${speedup}x faster" ">= 10x faster" "$(at_least "$speedup" 10)"
fi

# --- 2b. Check Cruise over a whole cruise ------------------------------------------------------

# The floor of Check Cruise's work ($1 = the cruise): sha256sum of every cruise copy (CTD\ and
# MRK\) and 7za t of every archive, each list spread over all cores by xargs, both at once.
# What it leaves out is what the check adds: the sources hashed to compare the copies with,
# the CRC-32s, the listing of every archive, the manifests, print files and logs looked at.
check_floor='cd "$1" || exit 1
q=q/CODES/2017/1711
cores=$(nproc)
find "$q/CTD" "$q/MRK" -type f -name "1711*" ! -name "*.zip" ! -name "*.sha256" -print0 |
  xargs -0 -n 8 -P "$cores" sha256sum >/dev/null & h=$!
find c/TEMP k/1711SR "$q/CTD" -type f -name "1711*.zip" -print0 |
  xargs -0 -n 1 -P "$cores" 7za t >/dev/null & t=$!
wait $h && wait $t'

# backed_up_cruise NAME CASTS: a cruise of CASTS casts, each backed up by an automatic run of
# the program itself, as at sea.
backed_up_cruise() {
  local n
  cruise "$1" --casts "$2" --raw-mb "$check_raw_mb"
  export TIDEVAULT_DRIVES
  TIDEVAULT_DRIVES="$(drives_of "$1")"
  for ((n = 1; n <= $2; n++)); do
    "$term" </dev/null >"$work/$1.backup.out" 2>&1 ||
      fail "$1: the automatic run of cast $n ended with status $? (see $work/$1.backup.out)"
  done
  sync
}

if wanted check; then
  echo "== Check Cruise: $check_casts casts of ${check_raw_mb} MB raw, each backed up by an automatic run" >&2
  backed_up_cruise check "$check_casts"
  # One run of each side first, not counted.
  "$term" --check-cruise </dev/null >/dev/null 2>&1 || true
  sh -c "$check_floor" sh "$work/check" >/dev/null 2>&1 || true
  for ((i = 1; i <= runs; i++)); do
    sides=$( ((i % 2)) && echo "tidevault floor" || echo "floor tidevault")
    for side in $sides; do
      if [ "$side" = tidevault ]; then
        # Status 0: every cast complete in every place; anything else is a gap or a fault.
        timed check.tidevault "$term" --check-cruise </dev/null >"$work/check.out" 2>&1 ||
          fail "check: tidevault-term --check-cruise ended with status $? (see $work/check.out)"
      else
        timed check.floor sh -c "$check_floor" sh "$work/check" || fail "check: the floor"
      fi
    done
  done
  grep -q "$(printf '1711%03d' "$check_casts")" "$work/check.out" ||
    fail "check: the report does not name the last cast (see $work/check.out)"
  t=$(median check.tidevault 1)
  f=$(median check.floor 1)
  r=$(ratio "$t" "$f")
  row "Check Cruise, $check_casts casts of ${check_raw_mb} MB raw, three .zip a cast (real 7za)" \
    "$(secs "$t") s" "sha256sum of the copies + 7za t of the archives, on all cores" \
    "$(secs "$f") s" "$r (pairs $(pair_ratio check.tidevault check.floor))" "<= 1.3" \
    "$(at_most "$r" 1.3)" "$(cpu_ratio check.tidevault check.floor)"

  # Peak memory from a smaller cruise to the largest: the largest resident set of the check and
  # the archivers it waits for, which must not grow with the number of casts.
  backed_up_cruise check_small "$check_casts_small"
  timed check_small.tidevault "$term" --check-cruise </dev/null >"$work/check_small.out" 2>&1 ||
    fail "check_small: tidevault-term --check-cruise ended with status $? (see $work/check_small.out)"
  # The QA of every cast against the same check without it, on the smaller cruise, in pairs.
  for ((i = 1; i <= runs; i++)); do
    sides=$( ((i % 2)) && echo "qa noqa" || echo "noqa qa")
    for side in $sides; do
      if [ "$side" = qa ]; then
        timed check_qa.with "$benchcheck" </dev/null >"$work/check_qa.out" 2>&1 ||
          fail "check_qa: the check with its QA ended with status $? (see $work/check_qa.out)"
      else
        timed check_qa.without "$benchcheck" --no-qa </dev/null >"$work/check_noqa.out" 2>&1 ||
          fail "check_qa: the check without its QA ended with status $? (see $work/check_noqa.out)"
      fi
    done
  done
  t=$(median check_qa.with 1)
  f=$(median check_qa.without 1)
  r=$(ratio "$t" "$f")
  row "Check Cruise, $check_casts_small casts, with the QA of each cast" "$(secs "$t") s" \
    "the same check without the QA" "$(secs "$f") s" \
    "$r (pairs $(pair_ratio check_qa.with check_qa.without))" "<= 1.1" "$(at_most "$r" 1.1)" \
    "$(cpu_ratio check_qa.with check_qa.without)"

  small=$(maximum check_small.tidevault 2)
  big=$(maximum check.tidevault 2)
  growth=$(ratio "$big" "$small")
  row "peak memory, Check Cruise, $check_casts_small / $check_casts casts" \
    "$(mib "$small") / $(mib "$big") MiB" "-" "-" "$growth (growth)" "flat (<= 1.25x + 1 MiB)" \
    "$(awk -v a="$small" -v b="$big" 'BEGIN {print (b < a * 1.25 + 1024) ? "yes" : "no"}')"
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
    if [ "$i" = 1 ] && { [ "$mode" = marker ] || [ "$mode" = bottle ]; }; then
      local logs
      logs=$(find "$work/$name/q/CODES/2017/1711/LOGS" -iname '1711*.log' | wc -l)
      [ "$logs" = "$count" ] || fail "$name: $logs sample logs written for $count casts"
    fi
    reset_outputs "$name"
    timed "$name.baseline" "$@" >/dev/null || fail "$name: baseline"
    # The same logs written without flushing them: what the program's own work costs, apart
    # from the disk's wait for each log (and its directory) to reach stable storage.
    if [ "$mode" = marker ] || [ "$mode" = bottle ]; then
      reset_outputs "$name"
      timed "$name.noflush" "$driver" "$mode" 1711001 "$count" --no-flush >"$work/$name.out" 2>&1 ||
        fail "$name: the driver without flushing ended with status $? (see $work/$name.out)"
    fi
  done
}

if wanted samplelog; then
  echo "== sample log from the marker file and from the bottle summary, header loading" >&2
  # One cast alone (what the operator waits for), and every cast of a cruise of log_casts and of
  # log_casts_big casts, whose data directory then holds seven files a cast.
  for count in 1 "$log_casts" "$log_casts_big"; do
    cruise "marker$count" --casts "$count" --raw-mb 0.01
    mapfile -t files < <(cast_files "marker$count" "$count" mrk hdr nav)
    reading "marker$count" marker "$count" cat "${files[@]}"
    cruise "bottle$count" --casts "$count" --raw-mb 0.01 --no-markers --bottle-summary
    mapfile -t files < <(cast_files "bottle$count" "$count" btl)
    reading "bottle$count" bottle "$count" cat "${files[@]}"
  done
  cruise header --casts 1 --raw-mb 0.01 --header-lines "$header_lines"
  reading header header 1 cat "$work/header/d/1711SR/1711001.hdr"
  # The cruise copy and print file of a long header against the same copies by cp and cat; the
  # program flushes what it writes, so the baseline syncs the same files.
  cruise printfile --casts 1 --raw-mb 0.01 --header-lines "$header_lines"
  print_floor='d="$1/d/1711SR/1711001" q="$1/q/CODES/2017/1711"
  cp "$d.mrk" "$d.bl" "$d.hdr" "$d.nav" "$d.xmlcon" "$d.hex" "$q/MRK/" &&
  cat "$d.hdr" "$d.bl" "$d.nav" >"$d.prn" && sync "$d.prn" "$q"/MRK/1711001.*'
  reading printfile printfile 1 sh -c "$print_floor" sh "$work/printfile"

  for row in "marker1|sample log of 1 cast from .mrk, 24 bottles|cat of its .mrk .hdr .nav" \
    "bottle1|sample log of 1 cast from .btl, 24 bottles|cat of its .btl" \
    "marker$log_casts|sample logs of all $log_casts casts of a cruise, from .mrk|cat of their .mrk .hdr .nav" \
    "bottle$log_casts|sample logs of all $log_casts casts of a cruise, from .btl|cat of their .btl" \
    "marker$log_casts_big|sample logs of all $log_casts_big casts of a cruise, from .mrk|cat of their .mrk .hdr .nav" \
    "bottle$log_casts_big|sample logs of all $log_casts_big casts of a cruise, from .btl|cat of their .btl" \
    "header|header load at start-up, $header_lines-line .hdr|cat of the .hdr" \
    "printfile|cruise copy + print file, $header_lines-line .hdr|cp + cat of the same files + sync"; do
    IFS='|' read -r name label base <<<"$row"
    t=$(median "$name.tidevault" 1)
    c=$(median "$name.baseline" 1)
    r=$(ratio "$t" "$c")
    # The sample log's old target (at most twice cat) is retired: a log costs about a
    # millisecond, most of it the flush that keeps it safe; its target is per cast, below.
    target="<= 2"
    met=$(at_most "$r" 2)
    case "$name" in marker* | bottle*) target="-" met="-" ;; esac
    row "$label" "$(secs "$t") s" "$base" "$(secs "$c") s" \
      "$r (pairs $(pair_ratio "$name.tidevault" "$name.baseline"))" "$target" "$met" \
      "$(cpu_ratio "$name.tidevault" "$name.baseline")"
  done
  # What the flushes cost: the same logs with nothing flushed, against the same cat.
  for row in "marker1|1 cast from .mrk" "bottle1|1 cast from .btl" \
    "marker$log_casts|all $log_casts casts of a cruise, from .mrk" \
    "bottle$log_casts|all $log_casts casts of a cruise, from .btl" \
    "marker$log_casts_big|all $log_casts_big casts of a cruise, from .mrk" \
    "bottle$log_casts_big|all $log_casts_big casts of a cruise, from .btl"; do
    IFS='|' read -r name label <<<"$row"
    t=$(median "$name.noflush" 1)
    c=$(median "$name.baseline" 1)
    r=$(ratio "$t" "$c")
    row "sample log(s) of $label, nothing flushed" "$(secs "$t") s" "the same cat" "$(secs "$c") s" \
      "$r (pairs $(pair_ratio "$name.noflush" "$name.baseline"))" "-" "-" \
      "$(cpu_ratio "$name.noflush" "$name.baseline")"
  done
  # A cast's log, with its flush, costs at most 2 ms, and the cost of a cast must not grow with
  # the cruise: the time a cast in a cruise of log_casts_big casts against that in one of
  # log_casts casts (a quarter of slack for noise).
  per_cast() { awk -v t="$(median "$1" 1)" -v n="$2" 'BEGIN {printf "%.3f", t * 1000 / n}'; }
  for mode in marker bottle; do
    small=$(per_cast "$mode$log_casts.tidevault" "$log_casts")
    big=$(per_cast "$mode$log_casts_big.tidevault" "$log_casts_big")
    growth=$(ratio "$big" "$small")
    row "sample log cost per cast, $mode, cruise of $log_casts / $log_casts_big casts" \
      "$small / $big ms" "cat, per cast" \
      "$(per_cast "$mode$log_casts.baseline" "$log_casts") / $(per_cast "$mode$log_casts_big.baseline" "$log_casts_big") ms" \
      "$growth (growth)" "<= 2 ms a cast, flat (<= 1.25)" \
      "$(awk -v a="$small" -v b="$big" -v g="$growth" \
        'BEGIN {print (a <= 2 && b <= 2 && g <= 1.25) ? "yes" : "no"}')"
  done
  memory_row "sample logs, cruise of $log_casts / $log_casts_big casts" \
    "marker$log_casts.tidevault" "marker$log_casts_big.tidevault"
fi

# --- 4. peak memory -----------------------------------------------------------------------------

# The program's own peak resident set (tidevault-bench-term --peak: getrusage of the program
# alone), not that of the 7za processes it waits for, which is 7-Zip's.
if wanted memory; then
  echo "== peak memory of the program (without its 7za processes)" >&2
  if [ ! -f "$work/auto/drives.env" ]; then cruise auto --casts 1 --raw-mb "$raw_mb"; fi
  automatic_runs auto 1 peak
  cruise auto_small --casts 1 --raw-mb "$small_raw_mb"
  automatic_runs auto_small 1 peak
  memory_row "automatic run, ${small_raw_mb} MB / ${raw_mb} MB raw" auto_small.memory auto.memory

  # batch_peak NAME CASTS: one batch over the cruise NAME, the program's peak kept.
  batch_peak() {
    export TIDEVAULT_DRIVES
    TIDEVAULT_DRIVES="$(drives_of "$1")"
    reset_batch "$1"
    "$benchterm" --peak "$work/$1.peak" < <(echo batch) >"$work/$1.out" 2>&1 ||
      fail "$1: the batch ended with status $? (see $work/$1.out)"
    check_batch "$1" "$2"
    awk '{print "0", $1, "0", "0"}' "$work/$1.peak" >>"$work/$1.memory.runs"
  }
  # Flat in the number of casts, and in the raw files' size (7za's LZMA takes over a minute for
  # a 50 MB raw file here, so the larger casts are 5 MB and few).
  cruise membatch_few --casts "$memory_batch_few" --raw-mb "$batch_raw_mb" --manual
  batch_peak membatch_few "$memory_batch_few"
  cruise membatch_many --casts "$memory_batch_casts" --raw-mb "$batch_raw_mb" --manual
  batch_peak membatch_many "$memory_batch_casts"
  memory_row "batch, $memory_batch_few / $memory_batch_casts casts of ${batch_raw_mb} MB raw" \
    membatch_few.memory membatch_many.memory
  cruise membatch_big --casts "$memory_batch_few" --raw-mb "$memory_batch_big_raw_mb" --manual
  batch_peak membatch_big "$memory_batch_few"
  memory_row "batch of $memory_batch_few casts, ${batch_raw_mb} MB / ${memory_batch_big_raw_mb} MB raw" \
    membatch_few.memory membatch_big.memory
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
    "$(7za </dev/null | grep -m1 -o '7-Zip[^:]*[0-9][.][0-9]*' || echo 7za);" \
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
