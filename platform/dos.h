#ifndef PLATFORM_DOS_H_
#define PLATFORM_DOS_H_

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos_result.h"
#include "platform/text_file.h"

// The DOS services that the programs rest on, behind an interface that
// tests replace with a fake (platform/testing/fake_dos.h).

struct DosDate {
  int day_of_week;  // 0 Sunday .. 6 Saturday
  int year;
  int month;  // 1-12
  int day;
};

// One match of a directory search.
struct SearchRec {
  std::string name;   // as the host has it: case kept, long names whole
  uint8_t attr = 0;   // 1 R, 2 H, 4 S, 8 L, 16 D, 32 A
  uint32_t time = 0;  // packed DOS date (high 16 bits) and time (low 16)
  int64_t size = 0;   // bytes of a regular file; 0 for other entries
};

// DOS attribute bits of a directory entry.
enum DosAttribute : uint8_t {
  kAttrReadOnly = 1,
  kAttrHidden = 2,
  kAttrSystem = 4,
  kAttrLabel = 8,
  kAttrDirectory = 16,
  kAttrArchive = 32,
};

// Directory-search attribute masks.
constexpr uint8_t kEveryEntry = kAttrReadOnly | kAttrHidden | kAttrSystem |
                                kAttrLabel | kAttrDirectory | kAttrArchive;
constexpr uint8_t kFilesOnly = kAttrReadOnly | kAttrHidden | kAttrSystem;

class Dos {
 public:
  virtual ~Dos() = default;

  // The words of the command line, counted from 1 (element 0 is word 1).
  virtual std::vector<std::string> Parameters() = 0;
  // Drive letter, ":", "\" and the directory path, as C:\ or C:\TOOLS.
  virtual std::string CurrentDirectory() = 0;
  virtual DosDate Today() = 0;
  // Find first: pattern such as C:\DOS\*.*, with an attribute mask.
  // The first match, or a DOS error code.
  virtual DosResult<SearchRec> FindFirst(const std::string& pattern,
                                         uint8_t mask) = 0;
  // Find next of the search that FindFirst started: the next match, or an
  // error code (18 when there are no more entries).
  virtual DosResult<SearchRec> FindNext() = 0;
  // Opens a text file for reading; an empty name is the standard input.
  virtual DosResult<std::unique_ptr<TextFile>> OpenText(
      const std::string& name) = 0;
};

#endif  // PLATFORM_DOS_H_
