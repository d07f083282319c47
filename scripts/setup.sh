#!/bin/sh
# Installs the Debian packages that building and running the suite need,
# where a fresh machine lacks them; `scripts/setup.sh tests` also those
# that only the tests, benchmarks, fuzzers and the package check use.
set -e
# One package a line, so that additions never collide.
PACKAGES="
  build-essential
  cmake
  pkg-config
  libncurses-dev
  groff-base
  man-db
  libcairo2-dev
  libcups2-dev
  libfontconfig-dev
  libharfbuzz-dev
  libdeflate-dev
  fonts-dejavu-core
  fonts-freefont-ttf
"
TEST_PACKAGES="
  python3
  libgtest-dev
  libgmock-dev
  libvterm-dev
  hyperfine
  time
  clang-14
  libclang-rt-14-dev
  fpc-source
  mandoc
  cups
  cups-client
  dpkg-dev
  lintian
  file
  poppler-utils
  enscript
  qpdf
  ghostscript
  valgrind
  cups-filters
  cups-ppdc
"
case "${1:-}" in
  "") ;;
  tests) PACKAGES="$PACKAGES $TEST_PACKAGES" ;;
  *) echo "usage: scripts/setup.sh [tests]" >&2; exit 2 ;;
esac
missing=""
for package in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing="$missing $package"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
fi
