#!/bin/sh
# Renders a printer file of 100,000 listing lines (Epson FX set-up, page
# ends by form feed, 61 lines a page) to PDF with prnview, beside enscript
# turning the same text into PostScript, in one hyperfine run; then
# enscript's way to a PDF (enscript | ps2pdf) once for comparison, and
# prnview's peak memory at 10,000 and at 100,000 lines, and on one page
# that the paper never leaves (lines ended by a carriage return alone) of
# 2 MB and of 32 MB. The instructions of prnview (on all its threads) and
# of enscript on the 100,000 lines are counted too (bench/instructions.sh).
#
#   bench/prnview_bench.sh [path/to/prnview]
#
# Goals: prnview takes at most half enscript's time (ratio at most 0.5), and
# its peak memory grows neither with the number of pages nor with the
# lines struck over each other.
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
prnview="${1:-${PRNVIEW:-$root/build/bin/prnview}}"
[ -x "$prnview" ] || { echo "no prnview at $prnview (build first, or pass its path)" >&2; exit 2; }
for tool in hyperfine enscript ps2pdf; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh)" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (scripts/setup.sh)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/prnview-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT INT TERM
. "$root/bench/instructions.sh"

# $2 lines of listing text in $1.txt and as a printer file in $1.prn.
make_input() {
  awk -v n="$2" 'BEGIN {
    for (i = 1; i <= n; i++)
      printf "F%06d .TXT %8d  %2d-%02d-99      line %d of the listing\n", i, i * 37 % 99991, i % 12 + 1, i % 28 + 1, i
  }' >"$1.txt"
  awk -v n="$2" 'BEGIN {
    printf "\0332\033A\014\033C\102\033F\033H\033P\033W%c\033w%c\033l%c", 0, 0, 0
  }
  { printf "%s\r\n", $0; if (NR % 61 == 0) printf "\f" }
  END { printf "\f\0332\033A\014\033C\102\033F\033H\033P\033W%c\033w%c\033l%c", 0, 0, 0 }' "$1.txt" >"$1.prn"
}

make_input "$work/small" 10000
make_input "$work/large" 100000

hyperfine --warmup 2 --runs 10 --style none --export-json "$work/times.json" \
  "'$prnview' -o '$work/out.pdf' '$work/large.prn'" \
  "enscript -q -B -f Courier10 -L 61 -o '$work/out.ps' '$work/large.txt'" \
  >/dev/null 2>"$work/hyperfine.log" || { cat "$work/hyperfine.log" >&2; exit 1; }

json_value() {  # field $2 (mean, user) in seconds of command $1 in the JSON
  awk -v want="$1" -v field="\"$2\":" '
    /"command":/ { n++ }
    $1 == field && n == want { gsub(/[^0-9.e-]/, "", $2); print $2; exit }' "$work/times.json"
}
prnview_time="$(json_value 1 mean)"
enscript_time="$(json_value 2 mean)"
# The processor time: prnview writes the pages on a second thread.
prnview_cpu="$(json_value 1 user)"
enscript_cpu="$(json_value 2 user)"
# enscript's own way to a PDF, for comparison (seconds, one run).
ps2pdf_time="$(/usr/bin/time -f %e sh -c "enscript -q -B -f Courier10 -L 61 -o - '$work/large.txt' |
  ps2pdf - '$work/enscript.pdf'" 2>&1 >/dev/null | tail -1)"
pages="$(pdfinfo "$work/out.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')"
peak() { /usr/bin/time -f %M "$prnview" -o "$work/peak.pdf" "$1" 2>&1 >/dev/null | tail -1; }
small_kb="$(peak "$work/small.prn")"
large_kb="$(peak "$work/large.prn")"

printf '%-28s %10s %10s\n' "100,000 lines" "time (s)" "user (s)"
printf '%-28s %10.3f %10.3f\n' "prnview to PDF ($pages pages)" "$prnview_time" "$prnview_cpu" \
  "enscript to PostScript" "$enscript_time" "$enscript_cpu"
printf '%-28s %10.3f\n' "enscript | ps2pdf to PDF" "$ps2pdf_time"
awk -v p="$prnview_time" -v e="$enscript_time" 'BEGIN { printf "ratio prnview / enscript: %.2f\n", p / e }'
$(counter prnview) "$prnview" -o "$work/counted.pdf" "$work/large.prn"
$(counter enscript) enscript -q -B -f Courier10 -L 61 -o "$work/counted.ps" "$work/large.txt"
print_instructions prnview enscript
awk -v s="$small_kb" -v l="$large_kb" \
  'BEGIN { printf "peak memory: %.1f MB at 10,000 lines, %.1f MB at 100,000 lines\n", s / 1024, l / 1024 }'

# $2 bytes of one line struck over and over, never fed on.
make_overprint() {
  awk -v n="$2" 'BEGIN {
    printf "\033@"
    for (i = 0; i < n; i += 76) printf "OVERPRINTED LINE OF TEXT OVERPRINTED LINE OF TEXT OVERPRINTED LINE OF TEXT\r"
    printf "\r\n"
  }' >"$1"
}
make_overprint "$work/over-small.prn" 2097152
make_overprint "$work/over-large.prn" 33554432
over_small_kb="$(peak "$work/over-small.prn")"
over_large_kb="$(peak "$work/over-large.prn")"
awk -v s="$over_small_kb" -v l="$over_large_kb" \
  'BEGIN { printf "peak memory: %.1f MB at 2 MB overprinted, %.1f MB at 32 MB\n", s / 1024, l / 1024 }'
