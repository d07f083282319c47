#!/bin/sh
# Sets up a fresh machine, builds the suite and runs its main job: vemtal
# lists the current directory on a file printer, ./listing.prn (appended).
set -e
here="$(pwd)"
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DBUILD_TESTING=OFF
LPT1="${LPT1:-$here/listing.prn}" exec build/bin/vemtal "C:$here" "$@"
