#!/bin/sh
# Renders a full letter page of 240-dpi bit images (ESC "*" mode 3, 1920
# columns a band, 99 bands of 8 dots, each paper move ESC "J" 24) to PDF
# and to PNG at 300 pixels an inch, and prints the time and peak memory
# of each, the best of five runs.
#
#   bench/prnview_images_bench.sh [path/to/prnview]
#
# Goals: each under a second, in under 50 MB.
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
prnview="${1:-${PRNVIEW:-$root/build/bin/prnview}}"
[ -x "$prnview" ] || { echo "no prnview at $prnview (build first, or pass its path)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (scripts/setup.sh)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/prnview-images-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT INT TERM

# Dots that change from column to column and band to band, as a picture's
# do: a compressor finds little to take.
LC_ALL=C awk 'BEGIN {
  printf "\033@"
  seed = 1
  for (band = 0; band < 99; band++) {
    printf "\033*%c%c%c", 3, 1920 % 256, int(1920 / 256)
    for (column = 0; column < 1920; column++) {
      seed = (seed * 1103515245 + 12345) % 2147483648
      printf "%c", int(seed / 8388608) % 256
    }
    printf "\r\033J%c", 24
  }
  printf "\f"
}' >"$work/page.prn"

best() {  # the best time and memory of five runs of "$@"
  for run in 1 2 3 4 5; do
    /usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null | tail -1
  done | sort -n | head -1
}
set -- $(best "$prnview" -o "$work/page.pdf" "$work/page.prn")
printf '%-36s %6.2f s %8.1f MB\n' "240-dpi page to PDF" "$1" "$(echo "$2" | awk '{ print $1 / 1024 }')"
set -- $(best "$prnview" --format png --resolution 300 -o "$work/page.png" "$work/page.prn")
printf '%-36s %6.2f s %8.1f MB\n' "240-dpi page to PNG at 300 dpi" "$1" "$(echo "$2" | awk '{ print $1 / 1024 }')"
pdfimages -list "$work/page.pdf" 2>/dev/null | awk 'NR > 2 { n++ } END { print n " images in the PDF" }'
