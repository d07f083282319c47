#!/bin/sh
# Installs the Debian packages that building and testing the suite need,
# where a fresh machine lacks them.
set -e
# One package a line, so that additions never collide.
PACKAGES="
  build-essential cmake pkg-config
  libncurses-dev libgtest-dev libgmock-dev libvterm-dev
  hyperfine time
  clang-14 libclang-rt-14-dev
  fpc-source
  groff-base
  man-db
  mandoc
  cups
  cups-client
  libcups2-dev
  dpkg-dev
  lintian
  file
  libcairo2-dev libfontconfig-dev
  fonts-dejavu-core fonts-freefont-ttf
  poppler-utils enscript
"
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
