#!/bin/sh
# Builds the suite and runs every test (unit and end-to-end).
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh tests
scripts/build.sh -DBUILD_TESTING=ON
ctest --test-dir build --output-on-failure -j 4 --timeout 120
