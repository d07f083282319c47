#ifndef PLATFORM_TESTING_FAKE_DOS_H_
#define PLATFORM_TESTING_FAKE_DOS_H_

#include <map>
#include <string>
#include <vector>

#include "platform/dos.h"

// DOS services from memory: a command line, a current directory, a fixed
// date, directories with their entries in directory order, and text files.
// Names are matched without regard to case, as on DOS.
class FakeDos : public Dos {
 public:
  std::vector<std::string> parameters;
  std::string current_directory = "C:\\WORK";
  DosDate today{3, 1988, 9, 28};  // Wednesday 28 September 1988

  // Adds a directory (a DOS path such as C:\DOS, no trailing backslash)
  // with its entries in directory order; entries may be added later.
  void AddDirectory(const std::string& path,
                    std::vector<SearchRec> entries = {});
  void AddEntry(const std::string& directory, SearchRec entry);
  // Adds a text file under its DOS name; "" is the standard input.
  void AddFile(const std::string& name, std::string contents);
  // Opening `name` fails with `error` (for example 5, access denied).
  void FailOpen(const std::string& name, int error);
  // The file `name` (added before) is the host file `identity`.
  void SetIdentity(const std::string& name, FileIdentity identity);

  std::vector<std::string> Parameters() override { return parameters; }
  std::string CurrentDirectory() override { return current_directory; }
  DosDate Today() override { return today; }
  DosResult<SearchRec> FindFirst(const std::string& pattern,
                                 uint8_t mask) override;
  DosResult<SearchRec> FindNext() override;
  DosResult<std::unique_ptr<TextFile>> OpenText(const std::string& name) override;

  // The patterns and masks that FindFirst was called with.
  std::vector<std::pair<std::string, uint8_t>> searches;

 private:
  std::map<std::string, std::vector<SearchRec>> directories_;  // by key
  std::map<std::string, std::string> files_;
  std::map<std::string, int> failures_;
  std::map<std::string, FileIdentity> identities_;
  std::vector<SearchRec> found_;
  std::size_t next_ = 0;
};

// A file entry of the fake directory, with a date and time.
SearchRec FakeFile(const std::string& name, int64_t size, int year = 1988,
                   int month = 3, int day = 5, int hour = 12, int minute = 0,
                   uint8_t attr = 0);

#endif  // PLATFORM_TESTING_FAKE_DOS_H_
