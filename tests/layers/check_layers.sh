#!/bin/sh
# The layers' include rules, checked on the source tree:
#  - no POSIX, Linux, terminal or terminfo header and no call of theirs
#    outside platform/host/: not in the model, the library, the listing
#    framework, the programs (their main.cc files too) or their unit tests.
#    Only what runs the real programs from outside may use the host's
#    calls directly: the end-to-end tests (*_e2e_test.cc and tests/), the
#    fuzz targets (fuzz/) and the benchmarks (bench/). Nor, outside tests,
#    the standard library's files, environment, processes or signals;
#  - the model (platform/ and platform/testing/) includes nothing of
#    platform/host/;
#  - nothing in platform/ includes library/, listing/ or programs/;
#  - library/, listing/ and the programs' logic include nothing of
#    platform/host/: only the programs' main.cc files and the end-to-end
#    tests reach the host;
#  - no mutable state at file scope in library/, listing/ or programs/.
# The build holds the same lines: each target's include path has only the
# headers of its own folders and of the targets it links (CMakeLists.txt),
# and only main.cc and the e2e tests link platform_host, so an include
# across the layers fails to compile and a call into the host from above it
# fails to link.
set -u
cd "${1:-$(dirname "$0")/../..}" || exit 2
failed=0

offend() {
  echo "$1"
  failed=1
}

posix='<(unistd|fcntl|poll|signal|termios|termio|dirent|pthread|pty|spawn|curses|ncurses|term|dlfcn|sched|semaphore|pwd|grp|glob|fnmatch|wordexp|libgen|utime|utmp|utmpx|syslog|netdb|ifaddrs|mqueue|langinfo|iconv|ftw|mntent|paths|err|error|execinfo|malloc|wait|aio|ucontext)\.h>|<(sys|linux|asm|bits|arpa|net|netinet|gnu)/'
# POSIX and terminfo calls, named where a call stands: not a member
# (".read(", "->write(") nor a name of a namespace other than the global one.
calls='access|alarm|chdir|chmod|chown|close|closedir|creat|dup|dup2|dup3|execl|execle|execlp|execv|execve|execvp|execvpe|_exit|faccessat|fchmod|fchown|fcntl|fdatasync|fdopen|fdopendir|fileno|fork|fstat|fstatat|fsync|ftruncate|getcwd|getegid|geteuid|getgid|getpid|getppid|getpwnam|getpwuid|getuid|ioctl|isatty|kill|killpg|link|lseek|lstat|mkdir|mkdirat|mkfifo|mkstemp|mmap|munmap|nanosleep|open|openat|opendir|pclose|pipe|pipe2|poll|popen|posix_spawn|posix_spawnp|pread|pselect|pthread_[a-z_]+|pwrite|raise|read|readdir|readlink|realpath|rmdir|select|setenv|setpgid|setsid|setupterm|sigaction|sigaddset|sigemptyset|sigfillset|signal|sigprocmask|sleep|stat|statvfs|symlink|sysconf|tcgetattr|tcgetpgrp|tcsetattr|tcsetpgrp|tigetflag|tigetnum|tigetstr|tiparm|tputs|ttyname|umask|uname|unlink|unlinkat|unsetenv|usleep|utime|utimensat|wait|waitpid|write|writev'
# The helper of prnview's tests that runs the PDF tools (pdftotext, qpdf)
# as commands, as the end-to-end tests do.
pending='^programs/prnview/testing/pdf_files\.h$'
above_host=$(find platform library listing programs -name '*.h' -o -name '*.cc' |
  grep -v '^platform/host/' | grep -vE '_e2e_test\.cc$' | grep -vE "$pending")
for f in $above_host; do
  grep -HnE "#include $posix" "$f" && offend "  $f: a host header above the host"
  # Comments and string literals taken out, then the calls looked for.
  found=$(sed -e 's#//.*##' -e 's/"\([^"\\]\|\\.\)*"/""/g' "$f" |
    grep -nE "(^|[^A-Za-z0-9_.>:~])(::)?($calls) *\(")
  [ -n "$found" ] && echo "$found" | sed "s#^#$f:#" && offend "  $f: a host call above the host"
done
# The standard library's own ways to the host (files, the environment,
# processes, signals) stay out of the code above the host too; its
# tests and their helpers may read files.
for f in $(echo "$above_host" | grep -vE '_test\.cc$|/testing/'); do
  grep -HnE '#include <(filesystem|fstream|csignal)>' "$f" &&
    offend "  $f: a host facility above the host"
  found=$(sed -e 's#//.*##' -e 's/"\([^"\\]\|\\.\)*"/""/g' "$f" |
    grep -nE "(^|[^A-Za-z0-9_.>:~])(std)?(::)?(getenv|system|fopen|freopen|tmpfile) *\(")
  [ -n "$found" ] && echo "$found" | sed "s#^#$f:#" && offend "  $f: a host facility above the host"
done
model=$(find platform -maxdepth 1 -name '*.h' -o -maxdepth 1 -name '*.cc'; find platform/testing -name '*.h' -o -name '*.cc')
for f in $model; do
  grep -Hn '#include "platform/host/' "$f" && offend "  $f: the model includes the host"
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
