#!/bin/sh
# Builds the Debian package into build-deb/: a Release build for /usr with
# no tests, packed by CPack (printsuite_VERSION_ARCH.deb).
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build build-deb -j "$(nproc)"
(cd build-deb && cpack -G DEB >/dev/null)
ls build-deb/*.deb
