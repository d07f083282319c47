#!/bin/sh
# Times a listing of a directory of many files: vemtal (printing to a file
# printer, no terminal) against `ls -l`, best of three runs each.
#   platform/bench_directory_listing.sh [build-dir] [file-count]
set -eu
build=${1:-build}
count=${2:-100000}
vemtal=$(cd "$build" && pwd)/bin/vemtal
[ -x "$vemtal" ] || { echo "no $vemtal (build it first)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/dir"
(cd "$work/dir" && seq -f 'file%.0f.txt' 1 "$count" | xargs touch)

best() {  # best of three wall-clock times of the command "$@"
  for run in 1 2 3; do
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 </dev/null || true
    end=$(date +%s.%N)
    echo "$end - $start" | bc
  done | sort -n | head -1
}

dos_dir="C:$(echo "$work/dir" | tr / '\\')"
echo "entries:   $count"
echo "vemtal:    $(best env LPT1="$work/printer.out" setsid "$vemtal" "$dos_dir") s"
echo "printed:   $(wc -l <"$work/printer.out") lines"
echo "ls -l:     $(best ls -l "$work/dir") s"
