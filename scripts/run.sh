#!/bin/sh
# Sets up a fresh machine, builds the suite and runs its main job: vemtal
# lists the current directory on a file printer, ./listing.prn (appended),
# and prnview shows that printer file's pages as ./listing.pdf. The last
# line names both files. With LPT1 set, the listing goes there alone.
set -e
here="$(pwd)"
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DBUILD_TESTING=OFF
if [ -n "$LPT1" ]; then
  exec build/bin/vemtal "C:$here" "$@"
fi
printout="$here/listing.prn"
pages="$here/listing.pdf"
status=0
LPT1="$printout" build/bin/vemtal "C:$here" "$@" || status=$?
if [ "$status" -ne 0 ] || [ ! -f "$printout" ]; then
  exit "$status"
fi
build/bin/prnview -o "$pages" "$printout"
echo "Printed to $printout (the printer's bytes); its pages are in $pages."
