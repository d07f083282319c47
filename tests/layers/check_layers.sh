#!/bin/sh
# The layers' include rules, checked on the source tree:
#  - platform/ (the model) includes nothing of platform/host/ and no POSIX,
#    terminal or terminfo header;
#  - nothing in platform/ includes library/, listing/ or programs/;
#  - library/, listing/ and the programs' logic include nothing of
#    platform/host/: only the programs' main.cc files and the end-to-end
#    tests reach the host;
#  - no mutable state at file scope in library/, listing/ or programs/.
# The link rule behind it is in the build files: only main.cc and the e2e
# tests link platform_host, so a call into the host from anywhere else
# fails to link.
set -u
cd "${1:-$(dirname "$0")/../..}" || exit 2
failed=0

offend() {
  echo "$1"
  failed=1
}

posix='<(unistd|fcntl|poll|signal|termios|dirent|pthread|pty|spawn|curses|term|dlfcn)\.h>|<sys/|<linux/'
model=$(find platform -maxdepth 1 -name '*.h' -o -maxdepth 1 -name '*.cc'; find platform/testing -name '*.h' -o -name '*.cc')
for f in $model; do
  grep -Hn '#include "platform/host/' "$f" && offend "  $f: the model includes the host"
  grep -HnE "#include $posix" "$f" && offend "  $f: the model includes a host header"
done
for f in $(find platform -name '*.h' -o -name '*.cc'); do
  grep -HnE '#include "(library|listing|programs)/' "$f" && offend "  $f: platform includes a layer above it"
done
for f in $(find library listing programs -name '*.h' -o -name '*.cc' | grep -vE '/main\.cc$|_e2e_test\.cc$'); do
  grep -Hn '#include "platform/host/' "$f" && offend "  $f: reaches the host outside a main.cc"
done
for f in library listing; do
  for g in $(find $f -name '*.h' -o -name '*.cc'); do
    grep -HnE '#include "programs/' "$g" && offend "  $g: includes a program"
  done
done
# Per-run state lives in the Machine or the object that owns it: no
# mutable variable at file scope (a "static" that is neither const nor a
# function) in library/, listing/ or programs/.
for f in $(find library listing programs -name '*.h' -o -name '*.cc' | grep -v '_test\.cc$'); do
  grep -HnE '^static +[A-Za-z_]' "$f" | grep -vE 'static +(const|constexpr|inline)\b|\(' &&
    offend "  $f: mutable state at file scope"
  grep -HnE '^[A-Za-z_][A-Za-z0-9_:<>, ]* +[A-Za-z_][A-Za-z0-9_]*( *=.*| *\{.*)?;$' "$f" |
    grep -vE ':[0-9]+:(__extension__ +)?(const|constexpr|using|typedef|extern|return|namespace|struct|class|enum|template)\b' &&
    offend "  $f: mutable state at file scope"
done
grep -Hn '#include "platform/host/host_main.h"' platform/host/dos_paths.h platform/host/dos_paths.cc &&
  offend "  the path module includes the entry"
exit $failed
