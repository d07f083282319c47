#!/bin/sh
# Configures and builds the suite into build/ (executables in build/bin/).
# Arguments go to CMake: scripts/build.sh -DBUILD_TESTING=OFF builds only
# the programs and their man pages.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j "$(nproc)"
