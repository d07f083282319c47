#!/bin/sh
# Prints a generated text file of 1,000,000 lines with sandik on a file
# printer, beside `pr -f -l 63 -h TITLE` (pages of 63 lines with a heading)
# and `cat` on the same file, all writing to a file in one hyperfine run.
# Prints the three times, sandik's ratio to each, the instruction counts
# of sandik, pr and cat (bench/instructions.sh; cat leaves its copy to the
# kernel, so its count is tiny), and sandik's peak memory at 10,000,
# 100,000 and 1,000,000 lines.
#
#   bench/sandik_bench.sh [path/to/sandik]
#
# Goals: sandik takes at most 0.3 of pr's time and at most 2 times cat's;
# its peak memory does not grow with the file (under 8 MB at 1,000,000
# lines). sandik runs with no controlling terminal (hyperfine itself runs
# under setsid, so that the timed command is sandik alone, as the peers'
# are) and standard input from /dev/null, so it waits for no key; its screen text (one dot a
# line) goes to /dev/null.
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
sandik="${1:-${SANDIK:-$root/build/bin/sandik}}"
[ -x "$sandik" ] || { echo "no sandik at $sandik (build first, or pass its path)" >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "hyperfine is missing (scripts/setup.sh)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (scripts/setup.sh)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/sandik-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT INT TERM
. "$root/bench/instructions.sh"

# $2 lines of 60 to 80 characters, ended by line feeds, into $1.
make_text() {
  awk -v n="$2" 'BEGIN {
    for (i = 1; i <= n; i++)
      printf "%07d the quick brown fox jumps over the lazy dog %s\n", i, substr("..........................", 1, i % 27)
  }' > "$1"
}

json_mean() {  # the mean time in seconds of command $2 in hyperfine's JSON $1
  awk -v want="$2" '
    /"command":/ { n++ }
    /"mean":/ && n == want { gsub(/[^0-9.e-]/, "", $2); print $2; exit }' "$1"
}

peak_mb() {  # sandik's peak resident memory in MB, printing file $1
  rm -f "$work/peak.prn"
  LPT1="$work/peak.prn" /usr/bin/time -f %M setsid -w "$sandik" "C:$1" </dev/null 2>&1 >/dev/null |
    tail -1 | awk '{ printf "%.1f", $1 / 1024 }'
}

text="$work/text.txt"
make_text "$text" 1000000
printer="$work/printer.prn"
run_sandik="'$sandik' 'C:$text' </dev/null >/dev/null 2>&1"
LPT1="$printer" setsid -w hyperfine --warmup 1 --runs 5 --style none \
  --prepare "rm -f '$printer' '$work/pr.out' '$work/cat.out'" \
  --export-json "$work/times.json" \
  "$run_sandik" \
  "pr -f -l 63 -h TITLE '$text' >'$work/pr.out'" \
  "cat '$text' >'$work/cat.out'" >/dev/null 2>"$work/hyperfine.log" ||
  { cat "$work/hyperfine.log" >&2; exit 1; }
sandik_time="$(json_mean "$work/times.json" 1)"
pr_time="$(json_mean "$work/times.json" 2)"
cat_time="$(json_mean "$work/times.json" 3)"
rm -f "$printer"
LPT1="$printer" setsid -w "$sandik" "C:$text" </dev/null >/dev/null 2>&1
lines="$(grep -c "" "$printer" || true)"
[ "$lines" -gt 1000000 ] || echo "  warning: the printer got only $lines lines" >&2
rm -f "$printer"
LPT1="$printer" setsid -w $(counter sandik) "$sandik" "C:$text" </dev/null >/dev/null 2>&1
$(counter pr) pr -f -l 63 -h TITLE "$text" >"$work/pr.out"
$(counter cat) cat "$text" >"$work/cat.out"

echo "1,000,000 lines ($(wc -c <"$text") bytes), mean of 5 runs:"
awk -v s="$sandik_time" -v p="$pr_time" -v c="$cat_time" 'BEGIN {
  printf "  %-28s %8.3f s\n", "sandik", s
  printf "  %-28s %8.3f s   sandik/pr  %6.2f (goal at most 0.3)\n", "pr -f -l 63 -h TITLE", p, s / p
  printf "  %-28s %8.3f s   sandik/cat %6.2f (goal at most 2)\n", "cat", c, s / c
}'
print_instructions sandik pr
print_instructions sandik cat
echo "peak memory of sandik:"
for count in 10000 100000 1000000; do
  if [ "$count" -ne 1000000 ]; then
    make_text "$work/peak.txt" "$count"
    file="$work/peak.txt"
  else
    file="$text"
  fi
  printf '  %9d lines %8s MB\n' "$count" "$(peak_mb "$file")"
  # How the printer's bytes go out: the number of write calls (strace is
  # optional, and slow, so only on the middle file).
  if [ "$count" -eq 100000 ] && command -v strace >/dev/null; then
    rm -f "$work/peak.prn"
    LPT1="$work/peak.prn" strace -f -c -e trace=write -o "$work/strace.txt" \
      setsid -w "$sandik" "C:$file" </dev/null >/dev/null 2>&1
    awk '$NF == "write" { printf "            write calls at 100,000 lines: %d\n", $4 }' "$work/strace.txt"
  fi
done
