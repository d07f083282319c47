#!/bin/sh
# Lists generated directories of 100,000 and 1,000,000 files with vemtal on
# a file printer, beside `ls -l` on the same directory in the same run, and
# prints both times, their ratio and both peak memories, and at 100,000
# files both instruction counts (bench/instructions.sh); then, on the large
# directory, how long vemtal takes to end after Ctrl-C (SIGINT) in its scan
# and in its sort.
#
#   bench/vemtal_bench.sh [path/to/vemtal] [counts...]
#
# Goals: at 100,000 files vemtal takes at most 0.2 of `ls -l`'s time; at
# 1,000,000 files its peak memory stays under 100 MB; Ctrl-C ends it within
# a quarter of a second. vemtal waits for no key in a normal run; it runs
# here with no controlling terminal (hyperfine itself runs under setsid,
# so that the timed command is vemtal alone, as ls's is ls) and standard
# input from /dev/null. Making the large directory takes a minute.
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
vemtal="${1:-${VEMTAL:-$root/build/bin/vemtal}}"
[ $# -gt 0 ] && shift
counts="${*:-100000 1000000}"
[ -x "$vemtal" ] || { echo "no vemtal at $vemtal (build first, or pass its path)" >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "hyperfine is missing (scripts/setup.sh)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (scripts/setup.sh)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/vemtal-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT INT TERM
. "$root/bench/instructions.sh"

# A directory of $2 files with names of varied length and a few sizes.
make_directory() {
  mkdir -p "$1"
  (cd "$1" && awk -v n="$2" 'BEGIN {
     for (i = 1; i <= n; i++)
       printf "f%07d.%s\n", (i * 7919) % n, (i % 3 == 0) ? "txt" : (i % 3 == 1) ? "c" : "data"
   }' | xargs touch)
  # Some content so that sizes differ.
  (cd "$1" && ls -U | awk 'NR % 10 == 0' | head -1000 | while read -r f; do printf '%s' "$f" > "$f"; done)
}

json_mean() {  # the mean time in seconds of command $2 in hyperfine's JSON $1
  awk -v want="$2" '
    /"command":/ { n++ }
    /"mean":/ && n == want { gsub(/[^0-9.e-]/, "", $2); print $2; exit }' "$1"
}

peak_mb() {  # the peak memory in MB of the command line "$@"
  /usr/bin/time -f %M "$@" </dev/null 2>&1 >/dev/null | tail -1 | awk '{ printf "%.1f", $1 / 1024 }'
}

# Seconds from SIGINT, sent $2 seconds after the start, to vemtal's end.
ctrl_c_latency() {
  LPT1="$work/ctrl-c.prn" setsid "$vemtal" "C:$1" </dev/null >/dev/null 2>&1 &
  pid=$!
  sleep "$2"
  start="$(date +%s.%N)"
  kill -INT "$pid" 2>/dev/null || { echo "done before the signal"; return; }
  while kill -0 "$pid" 2>/dev/null; do :; done
  end="$(date +%s.%N)"
  wait "$pid" 2>/dev/null || true
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f s\n", b - a }'
  rm -f "$work/ctrl-c.prn"
}

printf '%-8s %12s %12s %8s %12s %12s\n' files "vemtal (s)" "ls -l (s)" ratio "vemtal (MB)" "ls -l (MB)"
for count in $counts; do
  dir="$work/d$count"
  make_directory "$dir" "$count"
  printer="$work/printer-$count.prn"
  run_vemtal="'$vemtal' 'C:$dir' </dev/null >/dev/null 2>&1"
  LPT1="$printer" setsid -w hyperfine --warmup 1 --runs 5 --style none \
    --prepare "rm -f '$printer'" \
    --export-json "$work/t$count.json" \
    "$run_vemtal" "ls -l '$dir' >/dev/null" >/dev/null 2>"$work/hyperfine.log" ||
    { cat "$work/hyperfine.log" >&2; exit 1; }
  vemtal_time="$(json_mean "$work/t$count.json" 1)"
  ls_time="$(json_mean "$work/t$count.json" 2)"
  rm -f "$printer"
  vemtal_mb="$(LPT1="$printer" peak_mb setsid -w "$vemtal" "C:$dir")"
  lines="$(grep -c "" "$printer" || true)"
  ls_mb="$(peak_mb ls -l "$dir")"
  awk -v n="$count" -v v="$vemtal_time" -v l="$ls_time" -v m="$vemtal_mb" -v lm="$ls_mb" \
    'BEGIN { printf "%-8d %12.4f %12.4f %8.2f %12.1f %12.1f\n", n, v, l, v / l, m, lm }'
  [ "$lines" -gt "$count" ] || echo "  warning: the printer got only $lines lines" >&2
  if [ "$count" -eq 100000 ]; then
    rm -f "$printer"
    LPT1="$printer" setsid -w $(counter vemtal) "$vemtal" "C:$dir" </dev/null >/dev/null 2>&1
    $(counter ls) ls -l "$dir" >/dev/null
    instruction_line="$(print_instructions vemtal ls)"
  fi
  last_dir="$dir"
done
[ -n "${instruction_line:-}" ] && echo "at 100,000 files, $instruction_line"
# The scan of the largest directory takes most of a second, its sort the
# next moments: Ctrl-C in each.
for after in 0.3 0.9; do
  printf 'Ctrl-C %.1f s after the start: ended in ' "$after"
  ctrl_c_latency "$last_dir" "$after"
done
