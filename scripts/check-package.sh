#!/bin/sh
# Builds the Debian package and checks it as a user meets it: installed
# with dpkg, then, from another directory and with the build tree moved
# away, the programs answer --help and find their information files, man
# finds their pages, CUPS's filter and MIME files are where CUPS reads
# them and the filter makes a PDF; lintian reports no error; dpkg -r
# removes every file the package installed. The round trip needs root
# (dpkg, mount); run otherwise it builds the package and runs lintian. The
# package is installed in a private mount namespace whose /usr, /var and
# /etc are throwaway overlays over the machine's own: nothing of the check
# reaches this machine, and a printsuite already installed here is removed
# in the overlay first.
set -eu
cd "$(dirname "$0")/.."
top=$(pwd)
# Without root the package is built and lintian judges it, and the line
# at the end says that the install round trip was not run.
if [ "$(id -u)" -ne 0 ]; then
  scripts/setup.sh tests
  deb=$(scripts/package.sh | tail -n 1)
  lintian "$deb" >"$deb.lintian" 2>&1 || true
  cat "$deb.lintian"
  if grep -q '^E:' "$deb.lintian"; then
    echo "check-package: lintian reports errors"
    exit 1
  fi
  echo "check-package: package built, lintian clean; the install round trip needs root and was not run"
  exit 0
fi
if [ -z "${CHECK_PACKAGE_OVERLAYS:-}" ]; then
  scripts/setup.sh tests
  scripts/package.sh >/dev/null
  overlays=$(mktemp -d)
  status=0
  CHECK_PACKAGE_OVERLAYS=$overlays unshare --mount --propagation private "$0" "$@" || status=$?
  rmdir "$overlays"
  exit $status
fi
overlays=$CHECK_PACKAGE_OVERLAYS
mount -t tmpfs printsuite-check "$overlays"
for dir in usr var etc; do
  mkdir "$overlays/$dir-upper" "$overlays/$dir-work"
  mount -t overlay overlay \
    -o "lowerdir=/$dir,upperdir=$overlays/$dir-upper,workdir=$overlays/$dir-work" "/$dir"
done
if dpkg-query -W -f='${Status}' printsuite 2>/dev/null | grep -q "ok installed"; then
  dpkg -r printsuite >/dev/null
fi
work=$(mktemp -d)
deb=$(ls build-deb/*.deb)
cp "$deb" "$work/"
deb="$work/$(basename "$deb")"
mv build-deb "$work/build-deb.away"
installed=""
finish() {
  [ -n "$installed" ] && dpkg -r printsuite >/dev/null 2>&1
  mv "$work/build-deb.away" "$top/build-deb"
  rm -rf "$work"
}
trap finish EXIT

passed=0
failed=0
check() {  # check WHAT COMMAND...: the command must succeed
  what=$1
  shift
  if "$@" >"$work/out" 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
    sed 's/^/  /' "$work/out" | head -20
  fi
}
first_line_is() {  # first_line_is TEXT COMMAND...
  text=$1
  shift
  line=$("$@" | head -n 1)
  [ "$line" = "$text" ] || { echo "first line: $line"; return 1; }
}
shows_text() {  # shows_text TEXT COMMAND...: the output holds TEXT
  text=$1
  shift
  "$@" >"$work/shown" 2>&1 </dev/null || { cat "$work/shown"; return 1; }
  grep -qF -- "$text" "$work/shown" || { head -5 "$work/shown"; return 1; }
}
files_gone() {
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print substr($6, 2)}' >"$work/files"
  [ -s "$work/files" ] || return 1
  left=0
  while read -r file; do
    [ -e "$file" ] && { echo "left behind: $file"; left=1; }
  done <"$work/files"
  for dir in /usr/share/printsuite /usr/share/doc/printsuite; do
    [ -e "$dir" ] && { echo "left behind: $dir"; left=1; }
  done
  return $left
}
# The installed CUPS filter, run as CUPS runs it on a small listing
# stream, makes its PDF.
filter_makes_pdf() {
  printf '\033''2\033A\014\033CB\033F\033H\033P\033W\000\033w\000\033l\000FROM THE FILTER\r\n\014' \
    >"$work/job.prn"
  /usr/lib/cups/filter/prnviewtopdf 1 root listing 1 "media=A4" <"$work/job.prn" >"$work/job.pdf" ||
    return 1
  pdftotext "$work/job.pdf" - | grep -q "FROM THE FILTER"
}
no_lintian_error() {
  lintian "$deb" >"$work/lintian" 2>&1 || true
  cat "$work/lintian"
  ! grep -q '^E:' "$work/lintian"
}

check "depends on prnview's fonts" sh -c \
  "dpkg-deb -f '$deb' Depends | grep -q 'fonts-dejavu-core.*fonts-freefont-ttf'"
check "dpkg -i" dpkg -i "$deb"
installed=yes
mkdir "$work/elsewhere"
cd "$work/elsewhere"
check "vemtal --help" first_line_is "VEMTAL - prints a sorted listing of one directory" vemtal --help
check "quopel --help" first_line_is \
  "QUOPEL - prints the procedure and function headings of a Pascal source" quopel --help
check "sandik --help" first_line_is "SANDIK - prints a text file with its title lines in front" sandik --help
check "holbur --help" first_line_is "Usage: holbur [B]" holbur --help
check "tiskan --help" first_line_is "Usage: tiskan [B]" tiskan --help
check "quopel --version" first_line_is "quopel (printsuite) $(sed -n 's/^project(printsuite VERSION \([^ ]*\).*/\1/p' "$top/CMakeLists.txt")" quopel --version
# "?" shows the information file from the program's own "\Print", here
# /usr/share/printsuite, on a run without a terminal.
for program in vemtal quopel sandik; do
  check "$program ? finds its information file" shows_text "Syntax:   $program" setsid -w "$program" "?"
done
for page in vemtal quopel sandik holbur tiskan; do
  check "man $page" shows_text "/usr/share/man/man1/$page.1.gz" man -w "$page"
done
check "man 7 printsuite" shows_text "PRINTER PORTS" env MANPAGER=cat man 7 printsuite
for program in vemtal quopel sandik holbur tiskan; do
  check "$program stripped" shows_text ", stripped" file -L "/usr/bin/$program"
done
check "prnviewtopdf stripped" shows_text ", stripped" file -L /usr/lib/cups/filter/prnviewtopdf
for file in printsuite.types printsuite.convs; do
  check "CUPS reads $file" test -f "/usr/share/cups/mime/$file"
done
check "prnviewtopdf makes a PDF" filter_makes_pdf
check "man prnview has the CUPS queue" shows_text "prnviewtopdf" env MANPAGER=cat man prnview
check "lintian" no_lintian_error
check "dpkg -r" dpkg -r printsuite
installed=""
check "dpkg -r removes every file" files_gone
cd "$top"
echo "check-package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
