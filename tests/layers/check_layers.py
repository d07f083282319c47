#!/usr/bin/env python3
"""The layers' rules, checked on what the build really uses.

  check_layers.py BUILD_DIR

For every object of the build (compile_commands.json), the compiler is
asked for the #include directives of every file it reads (-E -dI: each
directive as the preprocessor saw it, also one whose file an include guard
skips, also one that a macro names), and nm for the symbols that the object
needs. The targets, their sources and what each links come from the
manifest that CMake writes (tests/layers/layer_manifest.cmake). Then:

 - a project header that a file includes belongs to the object's target or
   to a target that it links, directly or through others, and, when the
   including file is itself a header, to one that the header's own target
   links: a header of a layer that a target does not link is a fault;
 - above platform/host/, a file includes only the C++ standard library, the
   C standard's headers and the headers of the libraries from outside that
   its target links (cairo, fontconfig, FreeType, harfbuzz, zlib, libdeflate,
   CUPS; GoogleTest in the tests): nothing of POSIX, Linux or terminfo;
 - above the host, an object needs only symbols of the C++ standard
   library, of the C standard's computing functions, of the project's
   targets that its own links and of those libraries from outside: no POSIX,
   Linux or terminfo call, however the source spells it;
 - above the host, outside the tests and the build's own makers, the
   standard library's ways to the host stay out too: <filesystem>,
   <fstream>, <csignal>, the environment, files, processes, the program's
   end and the host's error numbers (getenv, system, fopen, rename, remove,
   exit, errno, strerror...; std::stoi and its kin keep errno in their
   inline code, so numbers are read with std::from_chars there);
 - no mutable state at file scope in library/, listing/ or programs/;
 - the DOS path module does not include the program entry.

The end-to-end tests, the fuzz targets and the benchmarks run the programs
from outside, as the host does: only the first rule holds for them.
"""

import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# The C standard's headers: usable everywhere but for those that reach the
# host (signal.h, as <csignal>).
C_HEADERS = {
    "assert.h", "complex.h", "ctype.h", "errno.h", "fenv.h", "float.h",
    "inttypes.h", "iso646.h", "limits.h", "locale.h", "math.h", "setjmp.h",
    "signal.h", "stdalign.h", "stdarg.h", "stdatomic.h", "stdbool.h",
    "stddef.h", "stdint.h", "stdio.h", "stdlib.h", "stdnoreturn.h",
    "string.h", "tgmath.h", "threads.h", "time.h", "uchar.h", "wchar.h",
    "wctype.h",
}
# The standard library's ways to the host, above it only in the tests and
# the makers.
HOST_FACILITY_HEADERS = {"filesystem", "fstream", "csignal", "signal.h"}

# The libraries from outside that a layer may name: the headers of each
# (a path below an include directory) and its library files.
OUTSIDE_LIBRARIES = {
    "cairo": (r"cairo/", r"libcairo"),
    "fontconfig": (r"fontconfig/", r"libfontconfig"),
    "freetype": (r"ft2build\.h$|freetype2?/", r"libfreetype"),
    "harfbuzz": (r"harfbuzz/", r"libharfbuzz"),
    "zlib": (r"zlib\.h$|zconf\.h$", r"libz\."),
    "libdeflate": (r"libdeflate\.h$", r"libdeflate"),
    "cups": (r"cups/", r"libcups"),
    "googletest": (r"gtest/|gmock/", r"libgtest|libgmock"),
}

# The C standard's functions that only compute, and the names glibc gives
# some of them (__isoc99_sscanf, the ctype tables).
C_COMPUTING = set("""
    memchr memcmp memcpy memmove memset strcat strchr strcmp strcoll strcpy
    strcspn strlen strncat strncmp strncpy strpbrk strrchr strspn strstr
    strtok strxfrm abs labs llabs div ldiv lldiv atof atoi atol atoll
    strtod strtof strtold strtol strtoll strtoul strtoull rand srand calloc
    free malloc realloc aligned_alloc qsort bsearch mblen mbtowc wctomb
    mbstowcs wcstombs mbrtowc wcrtomb mbrlen btowc wctob mbsinit abort
    snprintf sprintf vsnprintf vsprintf sscanf vsscanf
    isalnum isalpha isblank iscntrl isdigit isgraph islower isprint ispunct
    isspace isupper isxdigit tolower toupper
    __ctype_b_loc __ctype_tolower_loc __ctype_toupper_loc
    wmemchr wmemcmp wmemcpy wmemmove wmemset wcslen
    __isoc99_sscanf __isoc99_vsscanf __assert_fail __stack_chk_fail
""".split())
C_MATH = re.compile(
    r"^(floor|ceil|round|lround|llround|trunc|fabs|fmod|remainder|sqrt|cbrt|"
    r"pow|exp|exp2|expm1|log|log2|log10|log1p|sin|cos|tan|asin|acos|atan|"
    r"atan2|sinh|cosh|tanh|nearbyint|rint|lrint|llrint|modf|frexp|ldexp|"
    r"scalbn|hypot|fmin|fmax|fdim|fma|copysign|nextafter|erf|erfc|tgamma|"
    r"lgamma|ilogb|logb|nan)(f|l)?$")
# Symbols that the compiler (libgcc's arithmetic), the C++ runtime and the
# sanitizers bring.
RUNTIME = re.compile(
    r"^(__(u?(div|mod|cmp)|mul|neg|ashl|ashr|lshr|popcount|clz|ctz|ffs|"
    r"parity|bswap|float|fix|extend|trunc|add|sub|pow)[a-z]*[0-9]$|"
    r"__cpu_model$|__cpu_indicator_init$|"
    r"__cxa_|__gxx_personality_v0$|_Unwind_|__dso_handle$|"
    r"_GLOBAL_OFFSET_TABLE_$|__tls_get_addr$|__libc_single_threaded$|"
    r"__dynamic_cast$|"
    r"__asan_|__ubsan_|__sanitizer_|__lsan_|__sancov_|__msan_|"
    r"__start___sancov|__stop___sancov)")
# The standard library's ways to the host, by their C names and the C++
# ones (demangled), allowed above the host only in the tests and makers.
C_FILES = set("""
    fopen fopen64 freopen freopen64 fclose fflush fread fwrite fgets fgetc
    getc getchar fputs fputc putc putchar puts printf fprintf vprintf
    vfprintf perror ferror feof clearerr fseek ftell rewind fgetpos fsetpos
    setvbuf setbuf ungetc tmpfile tmpfile64 tmpnam remove rename getenv
    system exit _Exit quick_exit atexit at_quick_exit __fprintf_chk
    __printf_chk stdin stdout stderr __errno_location strerror
""".split())
CXX_HOST = re.compile(
    r"^(std::(__cxx11::)?(filesystem::|basic_(i|o|)fstream|basic_filebuf|"
    r"quick_exit|exit|system|getenv)|std::__cxx11::basic_(i|o|)fstream)")
# The POSIX thread functions that libstdc++'s inline code calls for
# std::mutex, std::call_once, std::shared_mutex and std::this_thread: the
# standard library's, not the project's (a call of its own needs
# <pthread.h>, which the include rule holds off).
STD_THREADS = re.compile(
    r"^pthread_(once|mutex_(lock|trylock|timedlock|clocklock|unlock)|"
    r"cond_(broadcast|signal|wait|timedwait|clockwait)|"
    r"rwlock_(rdlock|tryrdlock|wrlock|trywrlock|unlock|timedrdlock|"
    r"timedwrlock|clockrdlock|clockwrlock)|self|equal|getspecific|"
    r"setspecific|key_create|key_delete)$")
# The names that a reader knows a symbol by.
SHOWN = {"__errno_location": "errno"}

# The helper of prnview's tests that runs the PDF tools (pdftotext, qpdf)
# as commands, as the end-to-end tests do: the calls it makes are allowed
# in an object that includes it.
RUNS_COMMANDS = "programs/prnview/testing/pdf_files.h"
RUNS_COMMANDS_CALLS = {"popen", "pclose", "mkdtemp"}

MUTABLE_STATIC = re.compile(r"^static +[A-Za-z_]")
MUTABLE_STATIC_OK = re.compile(r"static +(const|constexpr|inline)\b|\(")
FILE_SCOPE_VARIABLE = re.compile(
    r"^[A-Za-z_][A-Za-z0-9_:<>, ]* +[A-Za-z_][A-Za-z0-9_]*( *=.*| *\{.*)?;$")
FILE_SCOPE_OK = re.compile(
    r"^(__extension__ +)?(const|constexpr|using|typedef|extern|return|"
    r"namespace|struct|class|enum|template)\b")


class Faults:
    def __init__(self):
        self.seen = set()
        self.lines = []

    def add(self, where, what):
        if (where, what) not in self.seen:
            self.seen.add((where, what))
            self.lines.append(f"{where}: {what}")


def load(build_dir):
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        commands = json.load(f)
    with open(os.path.join(build_dir, "layer_manifest.json")) as f:
        manifest = json.load(f)
    return commands, manifest


def closure(targets, name):
    """The suite's targets that `name` links, at any depth, and itself."""
    seen, pending = set(), [name]
    while pending:
        current = pending.pop()
        if current in seen or current not in targets:
            continue
        seen.add(current)
        pending.extend(targets[current]["links"])
    return seen


def outside_closure(manifest, linked):
    """The libraries from outside that the targets `linked` link, as the
    keys of OUTSIDE_LIBRARIES, and their files."""
    targets, outside = manifest["targets"], manifest["outside"]
    pending = [l for t in linked for l in targets[t]["links"] if l in outside]
    seen, files = set(), set()
    while pending:
        name = pending.pop()
        if name in seen:
            continue
        seen.add(name)
        files.update(outside[name]["files"])
        pending.extend(l for l in outside[name]["links"] if l in outside)
    keys = set()
    for key, (_, library) in OUTSIDE_LIBRARIES.items():
        if any(re.match(library, os.path.basename(f)) for f in files):
            keys.add(key)
    return keys, {f for f in files
                  if any(re.match(OUTSIDE_LIBRARIES[k][1], os.path.basename(f))
                         for k in keys)}


def compiler_search_dirs(compiler, cache={}):
    if compiler not in cache:
        run = subprocess.run([compiler, "-E", "-v", "-x", "c++", "-std=c++20",
                              "/dev/null", "-o", "/dev/null"],
                             capture_output=True, text=True)
        dirs, inside = [], False
        for line in run.stderr.splitlines():
            if line.startswith("#include <...> search starts here"):
                inside = True
            elif line.startswith("End of search list"):
                inside = False
            elif inside:
                dirs.append(os.path.normpath(line.strip()))
        cache[compiler] = dirs
    return cache[compiler]


def preprocess_command(entry):
    """The entry's compile command as a preprocessing run that writes every
    #include directive, and the include directories it searches."""
    args = shlex.split(entry["command"])
    out, quote_dirs, dirs = [], [], []
    skip = False
    output = None
    for i, arg in enumerate(args):
        if skip:
            skip = False
            continue
        if arg in ("-o", "-MF", "-MT", "-MQ"):
            if arg == "-o":
                output = args[i + 1]
            skip = True
            continue
        if arg in ("-c", "-MD", "-MMD"):
            continue
        for flag, into in (("-iquote", quote_dirs), ("-I", dirs), ("-isystem", dirs)):
            if arg == flag and i + 1 < len(args):
                into.append(args[i + 1])
            elif arg.startswith(flag) and len(arg) > len(flag):
                into.append(arg[len(flag):])
        out.append(arg)
    directory = entry["directory"]
    dirs = [os.path.normpath(os.path.join(directory, d)) for d in dirs]
    quote_dirs = [os.path.normpath(os.path.join(directory, d)) for d in quote_dirs]
    system = compiler_search_dirs(args[0])
    output = os.path.normpath(os.path.join(directory, output)) if output else None
    return out + ["-E", "-dI", "-o", "-"], quote_dirs, dirs + system, system, output


LINEMARKER = re.compile(rb'^# (\d+) "((?:[^"\\]|\\.)*)"')
DIRECTIVE = re.compile(rb'^#\s*(include|include_next|import)\s*([<"])(.*)[>"]\s*$')


HASH_LINE = re.compile(rb"^#[^\n]*", re.M)


def directives(entry, judged):
    """Each #include directive that the compiler reads in a file that
    `judged` takes for `entry`: the including file, its line, the spelling,
    the file it names and that file's path below the system's directories
    ("cairo/cairo.h", "sys/stat.h") or its name."""
    command, quote_dirs, dirs, system, output = preprocess_command(entry)
    # The deepest first: /usr/include/x86_64-linux-gnu before /usr/include.
    system = sorted(system, key=len, reverse=True)
    run = subprocess.run(command, cwd=entry["directory"], capture_output=True)
    found = []
    if run.returncode != 0:
        return output, found, run.stderr.decode(errors="replace")
    text = run.stdout
    current, line, at = None, 0, 0
    for hash_line in HASH_LINE.finditer(text):
        line += text.count(b"\n", at, hash_line.start())
        at = hash_line.start()
        marker = LINEMARKER.match(hash_line.group())
        if marker:
            current = os.path.normpath(os.path.join(
                entry["directory"], marker.group(2).decode()))
            current = current if judged(current) else None
            # The line after the marker has the marker's number.
            line, at = int(marker.group(1)) - 1, hash_line.end()
            continue
        directive = DIRECTIVE.match(hash_line.group())
        if not directive or current is None:
            continue
        kind, bracket, name = (g.decode() for g in directive.groups())
        if kind == "include_next":
            continue
        search = ([os.path.dirname(current)] + quote_dirs + dirs
                  if bracket == '"' else dirs)
        path = next((os.path.normpath(os.path.join(d, name)) for d in search
                     if os.path.isfile(os.path.join(d, name))), None)
        shown = f"<{name}>" if bracket == "<" else f'"{name}"'
        below = next((os.path.relpath(path, d) for d in system
                      if path and path.startswith(d + os.sep)), name)
        found.append((current, line, shown, path, below))
    return output, found, None


def nm_symbols(paths, extra_args=()):
    """For each file, its undefined and its defined symbols."""
    undefined, defined = {}, {}
    for start in range(0, len(paths), 200):
        batch = paths[start:start + 200]
        run = subprocess.run(["nm", "-A", *extra_args, *batch],
                             capture_output=True, text=True)
        for text in run.stdout.splitlines():
            where, _, rest = text.rpartition(": ") if ": " in text else ("", "", text)
            if not where:
                where, _, rest = text.partition(":")
            parts = rest.split()
            if len(parts) < 2:
                continue
            kind, name = parts[-2], parts[-1]
            # An archive's member: "lib.a:member.o"; the file is what counts.
            file = where.split(":")[0] if where.endswith(".o") and ".a:" in where else where
            if kind in ("U", "w", "v"):
                undefined.setdefault(file, []).append((kind, name))
            else:
                defined.setdefault(file, set()).add((kind, name))
    return undefined, defined


def demangle(names):
    names = sorted(names)
    if not names:
        return {}
    run = subprocess.run(["c++filt"], input="\n".join(names),
                         capture_output=True, text=True)
    return dict(zip(names, run.stdout.splitlines()))


def outside_symbols(files):
    symbols = set()
    for f in sorted(files):
        args = ["nm", "-D", "--defined-only", f] if ".so" in os.path.basename(f) \
            else ["nm", "--defined-only", f]
        run = subprocess.run(args, capture_output=True, text=True)
        for text in run.stdout.splitlines():
            parts = text.split()
            if len(parts) >= 2:
                symbols.add(parts[-1].split("@")[0])
    return symbols


def check_mutable_state(source_dir, faults):
    """No variable at file scope that is neither const nor a function."""
    for folder in ("library", "listing", "programs"):
        for root, _, files in os.walk(os.path.join(source_dir, folder)):
            for name in sorted(files):
                if not name.endswith((".h", ".cc")) or name.endswith("_test.cc"):
                    continue
                path = os.path.join(root, name)
                relative = os.path.relpath(path, source_dir)
                with open(path, errors="replace") as f:
                    for number, text in enumerate(f, 1):
                        text = text.rstrip("\n")
                        if (MUTABLE_STATIC.match(text) and not MUTABLE_STATIC_OK.search(text)) or \
                           (FILE_SCOPE_VARIABLE.match(text) and not FILE_SCOPE_OK.match(text)):
                            faults.add(f"{relative}:{number}", "mutable state at file scope")


class Build:
    """The build's targets and objects, as the manifest and
    compile_commands.json describe them."""

    def __init__(self, build_dir, commands, manifest):
        self.build_dir = build_dir
        self.source_dir = os.path.normpath(manifest["source_dir"])
        self.targets = manifest["targets"]
        # Which target each project file belongs to: the one whose sources
        # list it; a header also the one that compiles its source file.
        self.owners = {}
        for name, target in self.targets.items():
            for source in target["sources"]:
                self.owners.setdefault(os.path.normpath(source), set()).add(name)
        for source, names in list(self.owners.items()):
            header = source[:-3] + ".h"
            if source.endswith(".cc") and os.path.isfile(header):
                self.owners.setdefault(header, set()).update(names)
        self.closures = {name: closure(self.targets, name) for name in self.targets}
        self.outsides = {name: outside_closure(manifest, self.closures[name])
                         for name in self.targets}
        # The target of each object, by the folder CMake builds it in.
        self.entries = []
        for entry in commands:
            match = re.search(r"CMakeFiles/([^/]+)\.dir/", entry["command"])
            if match and match.group(1) in self.targets:
                self.entries.append((match.group(1), entry))

    def relative(self, path):
        return os.path.relpath(path, self.source_dir)

    def in_project(self, path):
        return (path is not None and path.startswith(self.source_dir + os.sep)
                and not path.startswith(self.build_dir + os.sep))

    def in_host(self, path):
        return self.relative(path).startswith("platform/host/")

    def role(self, target):
        return self.targets[target]["role"]


def check_project_include(build, target, source, includer, path, where, faults):
    """A project header belongs to a target that the object's target links,
    and that the including header's own target links."""
    header_owners = build.owners.get(path)
    if not header_owners:
        faults.add(where, f"includes {build.relative(path)}, which belongs to no "
                   "target (list it with its library's sources)")
        return
    owned_by = " ".join(sorted(header_owners))
    includer_owners = build.owners.get(includer, set())
    if includer != source and includer_owners:
        # A header includes only what its own target links; a header that
        # the object's target may not include is the one fault, and what
        # it includes in turn is not told again.
        if not any(header_owners & build.closures[o] for o in includer_owners):
            faults.add(where, f"includes {build.relative(path)} of {owned_by}, which "
                       f"{' '.join(sorted(includer_owners))} does not link")
            return
        if not includer_owners & build.closures[target]:
            return
    if not header_owners & build.closures[target]:
        faults.add(where, f"includes {build.relative(path)} of {owned_by}, "
                   f"which {target} does not link")
    if build.relative(includer) in ("platform/host/dos_paths.h", "platform/host/dos_paths.cc") \
            and build.relative(path) == "platform/host/host_main.h":
        faults.add(where, "the DOS path module includes the program entry")


def check_system_include(build, target, shown, path, below, where, faults):
    """Above the host: the standard libraries and the linked libraries from
    outside only."""
    layer = build.role(target) == "layer"
    if "/c++/" in path or path.startswith("/usr/lib/gcc/") or below in C_HEADERS:
        if layer and os.path.basename(path) in HOST_FACILITY_HEADERS:
            faults.add(where, f"{shown}: a host facility above the host")
        return
    library = next((key for key, (headers, _) in OUTSIDE_LIBRARIES.items()
                    if re.match(headers, below)), None)
    if library is None:
        faults.add(where, f"{shown}: a host header (POSIX, Linux or terminfo) above the host")
    elif library not in build.outsides[target][0]:
        faults.add(where, f"{shown}: a header of {library}, which {target} does not link")


def check_includes(build, faults):
    """Every #include of every project file that each object reads. The
    objects, with the project files each reads."""
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = list(pool.map(
            lambda te: (te[0], te[1], directives(te[1], build.in_project)),
            build.entries))
    objects = []
    for target, entry, (output, found, error) in results:
        source = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        if error is not None:
            faults.add(build.relative(source), "does not preprocess:\n" + error)
            continue
        objects.append((target, source, output,
                        {build.relative(path) for _, _, _, path, _ in found
                         if build.in_project(path)}))
        for includer, line, shown, path, below in found:
            where = f"{build.relative(includer)}:{line}"
            if path is None:
                continue  # the compiler says so itself
            if build.in_project(path):
                check_project_include(build, target, source, includer, path, where, faults)
            elif build.role(target) != "outside" and not build.in_host(includer):
                check_system_include(build, target, shown, path, below, where, faults)
    return objects


def is_standard_cxx(shown):
    return shown.startswith((
        "std::", "__gnu_cxx::", "__cxxabiv1::", "operator new", "operator delete",
        "typeinfo for std::", "typeinfo name for std::", "vtable for std::",
        "VTT for std::", "typeinfo for __cxxabiv1::", "vtable for __cxxabiv1::"))


def check_symbols(build, objects, faults):
    """Above the host: each symbol an object needs comes from its target's
    links, the standard libraries or the linked libraries from outside."""
    paths = []
    for _, source, output, _ in objects:
        if output and os.path.isfile(output):
            paths.append(output)
        else:
            faults.add(build.relative(source), "has no object to read its symbols from "
                       "(build before the test)")
    undefined, defined = nm_symbols(paths)
    provider = {}
    for target, _, output, _ in objects:
        for kind, name in defined.get(output, ()):
            if kind.isupper() or kind == "u":
                provider.setdefault(name, set()).add(target)
    names = demangle({n for u in undefined.values() for _, n in u if n.startswith("_Z")})
    outside_cache = {}
    for target, source, output, included in objects:
        if build.role(target) == "outside" or build.in_host(source) or output not in undefined:
            continue
        files = tuple(sorted(build.outsides[target][1]))
        if files not in outside_cache:
            outside_cache[files] = outside_symbols(files)
        from_outside = outside_cache[files]
        where = build.relative(source)
        for _, name in undefined[output]:
            shown = names.get(name, SHOWN.get(name, name))
            if RUNS_COMMANDS in included and name in RUNS_COMMANDS_CALLS:
                pass
            elif name in provider:
                if not provider[name] & build.closures[target]:
                    faults.add(where, f"uses {shown} of {' '.join(sorted(provider[name]))}, "
                               f"which {target} does not link")
            elif name in C_FILES or CXX_HOST.match(shown):
                if build.role(target) == "layer":
                    faults.add(where, f"{shown}: a host facility above the host")
            elif name.startswith("_Z"):
                if not is_standard_cxx(shown) and name not in from_outside:
                    faults.add(where, f"uses {shown}, of no target that {target} links")
            elif not (name in C_COMPUTING or C_MATH.match(name) or RUNTIME.match(name)
                      or STD_THREADS.match(name) or name in from_outside):
                faults.add(where, f"{shown}: a host call (POSIX, Linux or terminfo) above the host")


def main():
    if len(sys.argv) != 2:
        print("usage: check_layers.py BUILD_DIR", file=sys.stderr)
        return 2
    build_dir = os.path.abspath(sys.argv[1])
    try:
        commands, manifest = load(build_dir)
    except (OSError, ValueError) as error:
        print(f"check_layers: cannot read the build's description: {error}\n"
              "(configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON, and build first)",
              file=sys.stderr)
        return 2
    build = Build(build_dir, commands, manifest)
    faults = Faults()
    objects = check_includes(build, faults)
    check_symbols(build, objects, faults)
    check_mutable_state(build.source_dir, faults)
    for line in sorted(faults.lines):
        print(line)
    if faults.lines:
        print(f"check_layers: {len(faults.lines)} faults", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
