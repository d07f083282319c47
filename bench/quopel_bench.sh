#!/bin/sh
# Extracts a generated Pascal source of 1,000,000 lines with quopel on a
# file printer, beside `grep -ciE 'procedure|function'` on the same file,
# and prints both times, their ratio, both programs' instruction counts
# (bench/instructions.sh), and quopel's peak memory at 100,000 and at
# 1,000,000 lines.
#
#   bench/quopel_bench.sh [path/to/quopel]
#
# Goals: quopel takes no longer than grep, and its peak memory stays
# the same whatever the source's length (under 8 MB at 1,000,000 lines).
# quopel runs with no controlling terminal (hyperfine itself runs under
# setsid, so that the timed command is quopel alone, as grep's is grep)
# and standard input from /dev/null, so its million progress dots go to
# /dev/null. grep's count
# goes to a file: with its output on /dev/null grep stops at the first
# match.
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
quopel="${1:-${QUOPEL:-$root/build/bin/quopel}}"
[ -x "$quopel" ] || { echo "no quopel at $quopel (build first, or pass its path)" >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "hyperfine is missing (scripts/setup.sh)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (scripts/setup.sh)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/quopel-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT INT TERM
. "$root/bench/instructions.sh"

# A source of $2 lines: units of headings on one and on two lines,
# comments, directives, code and empty lines.
make_source() {
  awk -v n="$2" 'BEGIN {
    for (i = 1; i <= n; i++) {
      k = i % 12
      if (k == 0) print "procedure Step" i "(var State: TState; Count: Integer);"
      else if (k == 1) print "function Value" i "(A,"
      else if (k == 2) print "  B: Integer): Integer;"
      else if (k == 3) print "{ the comment of line " i " }"
      else if (k == 4) print "(* a longer comment"
      else if (k == 5) print "   that ends here *)"
      else if (k == 6) print "{$R+}"
      else if (k == 7) print ""
      else if (k == 8) print "begin"
      else if (k == 9) print "  Total := Total + " i ";"
      else if (k == 10) print "  if Total > 0 then Writeln(Total);"
      else print "end;"
    }
  }' > "$1"
}

json_mean() {  # the mean time in seconds of command $2 in hyperfine's JSON $1
  awk -v want="$2" '
    /"command":/ { n++ }
    /"mean":/ && n == want { gsub(/[^0-9.e-]/, "", $2); print $2; exit }' "$1"
}

peak_kb() {  # quopel's peak resident memory in kB on source $1
  rm -f "$work/peak.prn"
  LPT1="$work/peak.prn" /usr/bin/time -f %M setsid -w "$quopel" "C:$1" </dev/null 2>&1 >/dev/null | tail -1
}

source="$work/big.pas"
make_source "$source" 1000000
make_source "$work/small.pas" 100000
printer="$work/printer.prn"
LPT1="$printer" setsid -w hyperfine --warmup 1 --runs 5 --style none \
  --prepare "rm -f '$printer'" \
  --export-json "$work/times.json" \
  "'$quopel' 'C:$source' </dev/null >/dev/null 2>&1" \
  "grep -ciE 'procedure|function' '$source' >'$work/count'" >/dev/null 2>"$work/hyperfine.log" ||
  { cat "$work/hyperfine.log" >&2; exit 1; }
quopel_time="$(json_mean "$work/times.json" 1)"
grep_time="$(json_mean "$work/times.json" 2)"
small_peak="$(peak_kb "$work/small.pas")"
big_peak="$(peak_kb "$source")"
grep -q "Source lines (net): " "$work/peak.prn" || echo "  warning: the printout has no count line" >&2
rm -f "$printer"
LPT1="$printer" setsid -w $(counter quopel) "$quopel" "C:$source" </dev/null >/dev/null 2>&1
$(counter grep) grep -ciE 'procedure|function' "$source" >"$work/count"

printf '%-10s %12s %12s %8s\n' lines "quopel (s)" "grep (s)" ratio
awk -v q="$quopel_time" -v g="$grep_time" \
  'BEGIN { printf "%-10d %12.4f %12.4f %8.2f\n", 1000000, q, g, q / g }'
print_instructions quopel grep
awk -v s="$small_peak" -v b="$big_peak" 'BEGIN {
  printf "peak memory: %.1f MB at 100,000 lines, %.1f MB at 1,000,000 lines\n", s / 1024, b / 1024 }'
