#!/bin/sh
# Lists generated directories of 10,000 and 100,000 files with vemtal on a
# file printer, beside `ls -l` on the same directory, and prints both times,
# their ratio, vemtal's growth from the small to the large directory and its
# peak memory.
#
#   bench/vemtal_bench.sh [path/to/vemtal]
#
# Goals: at 100,000 files vemtal takes no longer than `ls -l` (ratio at most
# 1.0), grows no more than 12-fold from 10,000 to 100,000 files, and stays
# under 40 MB. vemtal waits for no key in a normal run; it runs here with no
# controlling terminal (setsid) and standard input from /dev/null.
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
vemtal="${1:-${VEMTAL:-$root/build/bin/vemtal}}"
[ -x "$vemtal" ] || { echo "no vemtal at $vemtal (build first, or pass its path)" >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "hyperfine is missing (scripts/setup.sh)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (scripts/setup.sh)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/vemtal-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT INT TERM

# A directory of $2 files with names of varied length and a few sizes.
make_directory() {
  mkdir -p "$1"
  (cd "$1" && awk -v n="$2" 'BEGIN {
     for (i = 1; i <= n; i++) {
       name = sprintf("f%06d.%s", (i * 7919) % n, (i % 3 == 0) ? "txt" : (i % 3 == 1) ? "c" : "data");
       printf "%s\n", name
     }
   }' | xargs touch)
  # Some content so that sizes differ.
  (cd "$1" && ls | awk 'NR % 10 == 0' | head -1000 | while read -r f; do printf '%s' "$f" > "$f"; done)
}

json_mean() {  # the mean time in seconds of command $2 in hyperfine's JSON $1
  awk -v want="$2" '
    /"command":/ { n++ }
    /"mean":/ && n == want { gsub(/[^0-9.e-]/, "", $2); print $2; exit }' "$1"
}

printf '%-8s %12s %12s %8s %10s\n' files "vemtal (s)" "ls -l (s)" ratio "peak (MB)"
small_time=""
for count in 10000 100000; do
  dir="$work/d$count"
  make_directory "$dir" "$count"
  printer="$work/printer-$count.prn"
  run_vemtal="setsid -w '$vemtal' 'C:$dir' </dev/null >/dev/null 2>&1"
  LPT1="$printer" hyperfine --warmup 1 --runs 5 --style none \
    --prepare "rm -f '$printer'" \
    --export-json "$work/t$count.json" \
    "$run_vemtal" "ls -l '$dir' >/dev/null" >/dev/null 2>"$work/hyperfine.log" ||
    { cat "$work/hyperfine.log" >&2; exit 1; }
  vemtal_time="$(json_mean "$work/t$count.json" 1)"
  ls_time="$(json_mean "$work/t$count.json" 2)"
  rm -f "$printer"
  peak_kb="$(LPT1="$printer" /usr/bin/time -f %M setsid -w "$vemtal" "C:$dir" </dev/null 2>&1 >/dev/null | tail -1)"
  lines="$(grep -c "" "$printer" || true)"
  awk -v n="$count" -v v="$vemtal_time" -v l="$ls_time" -v m="$peak_kb" \
    'BEGIN { printf "%-8d %12.4f %12.4f %8.2f %10.1f\n", n, v, l, v / l, m / 1024 }'
  [ "$lines" -gt "$count" ] || echo "  warning: the printer got only $lines lines" >&2
  if [ -n "$small_time" ]; then
    awk -v a="$small_time" -v b="$vemtal_time" 'BEGIN { printf "growth from 10,000 to 100,000 files: %.1f-fold\n", b / a }'
  fi
  small_time="$vemtal_time"
  rm -rf "$dir"
done
