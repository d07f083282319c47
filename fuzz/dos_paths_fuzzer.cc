// DOS names on the host and the directory search's wildcard match. The
// path is checked against a model of the mapping (drive, separators,
// "\Print", components, trailing separator) that differs from the result
// only in the case the host gave a component; "/" and "\" and the drive's
// case never change the result. The match is checked against a plain
// table-driven wildcard matcher. The case matching runs in a scratch
// directory whose names differ only in case.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/host/directory_search.h"
#include "platform/host/dos_paths.h"

namespace {

// Handed to ToHostPath and used by ModelPath in place of "\Print". It has no trailing slash, so
// ModelPath adds one before the next component.
const std::string kInfoDir = "/usr/share/printsuite-fuzz";

char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch; }

std::string Lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

bool IsSep(char ch) { return ch == '/' || ch == '\\'; }

bool HasDrive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'));
}

// The host path with every component in the case typed.
std::string ModelPath(std::string_view name) {
  // The drive goes first, so that "C:\A" counts as absolute and "C:A" as relative.
  if (HasDrive(name)) name.remove_prefix(2);
  bool absolute = !name.empty() && IsSep(name.front());
  bool directory = !name.empty() && IsSep(name.back());
  std::vector<std::string> parts(1);
  // A separator opens a new part only when the last one holds something, so a run of them counts
  // as one: "a//b\" leaves "a", "b" and an empty part, which is dropped below.
  for (char ch : name) {
    if (!IsSep(ch)) parts.back().push_back(ch);
    else if (!parts.back().empty()) parts.emplace_back();
  }
  if (parts.back().empty()) parts.pop_back();
  std::string path = absolute ? "/" : "";
  std::size_t first = 0;
  // Only the first component of an absolute name is replaced: "\PRINT\X" becomes kInfoDir plus
  // "/X", while "PRINT\X" stays relative.
  if (absolute && !parts.empty() && Lowered(parts[0]) == "print") {
    path = kInfoDir;
    first = 1;
  }
  for (std::size_t i = first; i < parts.size(); ++i) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += parts[i];
  }
  // An absolute path holds at least "/" by now, so this is a relative name with no components,
  // such as "C:".
  if (path.empty()) path = ".";
  if (directory && path.back() != '/') path += '/';
  return path;
}

void CheckPath(const std::string& name) {
  DosResult<std::string> got = ToHostPath(name, kInfoDir);
  // NUL is tested before the drive, so a name with both a NUL and drive D: must give 3 and not 15.
  if (name.find('\0') != std::string::npos) {
    Require(got.error == 3, "a name with NUL is not path-not-found");
    return;
  }
  if (HasDrive(name) && Lower(name[0]) != 'c') {
    Require(got.error == 15, "another drive is not an invalid drive");
    return;
  }
  Require(got.error == 0, "a usable name was refused");
  Require(!got.value.empty(), "an empty host path");
  Require(got.value.find('\\') == std::string::npos, "a backslash in a host path");
  Require(got.value.find("//") == std::string::npos, "an empty component");
  Require(Lowered(got.value) == Lowered(ModelPath(name)),
          "the host path differs from the model in more than case");

  std::string swapped = name;
  for (char& ch : swapped) ch = ch == '/' ? '\\' : ch == '\\' ? '/' : ch;
  Require(ToHostPath(swapped, kInfoDir).value == got.value,
          "\"/\" and \"\\\" give different paths");
  if (!HasDrive(name)) {
    Require(ToHostPath("c:" + name, kInfoDir).value == got.value &&
                ToHostPath("C:" + name, kInfoDir).value == got.value,
            "the drive C: changes the path");
  }
  if (got.value[0] == '/') {
    std::string dos = DosFormOfHostPath(got.value);
    Require(dos.rfind("C:\\", 0) == 0 && dos.find('/') == std::string::npos,
            "the DOS form is not a C: path with backslashes");
    std::string back = ToHostPath(dos, "").value;
    // The slashes come off the expected path only, so the way back has to return "/tmp/" as
    // "/tmp"; a lone "/" keeps its slash.
    std::string plain = got.value;
    while (plain.size() > 1 && plain.back() == '/') plain.pop_back();
    Require(Lowered(back) == Lowered(plain), "the DOS form names another path");
  }
}

// Wildcard match over a table: matched[i][j] says whether the first i
// pattern characters match the first j name characters.
bool ModelGlob(std::string_view pattern, std::string_view name) {
  std::string p = Lowered(pattern), n = Lowered(name);
  std::vector<std::vector<bool>> matched(p.size() + 1,
                                         std::vector<bool>(n.size() + 1));
  matched[0][0] = true;
  for (std::size_t i = 1; i <= p.size(); ++i) {
    for (std::size_t j = 0; j <= n.size(); ++j) {
      // A star either takes no character (the row above) or one more (the cell to the left). j
      // starts at 0 so that "*" can match an empty name.
      if (p[i - 1] == '*')
        matched[i][j] = matched[i - 1][j] || (j > 0 && matched[i][j - 1]);
      else
        matched[i][j] = j > 0 && matched[i - 1][j - 1] &&
                        (p[i - 1] == '?' || p[i - 1] == n[j - 1]);
    }
  }
  return matched[p.size()][n.size()];
}

bool ModelMatch(std::string_view pattern, std::string_view name) {
  if (ModelGlob(pattern, name)) return true;
  // "FOO.*" also matches "foo", by trying "FOO" alone. The dot test keeps "a.b.*" from matching
  // "a.b".
  return pattern.ends_with(".*") && name.find('.') == std::string_view::npos &&
         ModelGlob(pattern.substr(0, pattern.size() - 2), name);
}

void MakeFile(const std::string& path) { std::ofstream(path) << "x"; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Static because mkdtemp writes the name it picks into this array and the exit handler reads it
  // after this function has returned.
  static char scratch[] = "/tmp/dos_paths_fuzz.XXXXXX";
  Require(mkdtemp(scratch) != nullptr, "no scratch directory");
  Require(chdir(scratch) == 0, "cannot enter the scratch directory");
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
  });
  // "src" comes before "src/sub" and directories before files, since neither mkdir nor ofstream
  // creates a missing parent. "Print" is relative here, so kInfoDir does not replace it.
  for (const char* dir : {"src", "SRC", "Src/", "src/sub", "Print"})
    mkdir(dir, 0700);
  for (const char* file : {"prog.hdr", "PROG.PAS", "Prog.pas", "src/Main.PAS",
                           "src/sub/a.txt", "SRC/B.TXT", "Print/Vemtal.Txt"})
    MakeFile(file);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  std::string first = in.Until('\n');
  std::string second = in.Rest();
  CheckPath(first);
  // The model fills a table of up to 201 by 201 cells for each glob, so longer texts are left out;
  // the path check above has no such limit.
  if (first.size() <= 200 && second.size() <= 200)
    Require(DosNameMatches(first, second) == ModelMatch(first, second),
            "the wildcard match differs from the model");
  return 0;
}
