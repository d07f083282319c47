#ifndef PLATFORM_HOST_POSIX_DOS_H_
#define PLATFORM_HOST_POSIX_DOS_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/directory_search.h"
#include "platform/dos.h"

// The DOS services on a POSIX host: the command line from argv, the host's
// current directory and local date, directory search and text files on the
// host file system (names mapped by platform/dos_paths.h).
class PosixDos : public Dos {
 public:
  // `info_dir` is where "\Print" leads (see InfoDirectory). `before_read`
  // runs before every read of a text file (the entry passes the console's
  // Ctrl-Break check, so that Ctrl-C ends even the read of an endless file
  // such as /dev/zero, and has the console place what it holds, so that
  // the screen is up to date while a read waits). `terminal_input`, when set, gives what the
  // standard input is read from when it is the terminal (the console's
  // typed lines) in place of its raw bytes.
  PosixDos(std::vector<std::string> parameters, std::string info_dir,
           std::function<void()> before_read = {},
           std::function<std::unique_ptr<ByteSource>()> terminal_input = {});

  std::vector<std::string> Parameters() override { return parameters_; }
  std::string CurrentDirectory() override;
  DosDate Today() override;
  // Patterns "DIR\*.*" and "DIR*.*" (DIR ending in "\"); other wildcards in
  // the last component match DOS-style without regard to case.
  DosResult<SearchRec> FindFirst(const std::string& pattern,
                                 uint8_t mask) override;
  // A directory that cannot be read (EIO, ESTALE) ends the program with
  // the run-time error 100 at "reading DIR".
  DosResult<SearchRec> FindNext() override;
  // "" is the standard input. A directory (5), a wildcard name (2), a
  // missing file (2) or path (3) or another drive (15) fails.
  DosResult<std::unique_ptr<TextFile>> OpenText(const std::string& name) override;

 private:
  std::vector<std::string> parameters_;
  std::string info_dir_;
  std::function<void()> before_read_;
  std::function<std::unique_ptr<ByteSource>()> terminal_input_;
  DosResult<SearchRec> EndOnReadError(DosResult<SearchRec> found) const;

  DirectorySearch search_;
  std::string searched_;  // the directory of the search, as the program named it
};

// The words of the command tail: argv[1..] split at every character with a
// code up to 32, as DOS splits its command line.
std::vector<std::string> CommandWords(int argc, char** argv);

// The DOS error of an open of `host_path` that failed with `error_number`
// (errno): a missing file in an existing directory is "file not found",
// otherwise the path is missing.
int OpenErrorOf(int error_number, const std::string& host_path);

// The DOS date of a host time, in local time.
DosDate DosDateOf(time_t when);

// Whether the standard input is the controlling terminal, the one the
// console's keys come from.
bool StandardInputIsTheTerminal();

// The identity of the regular file open on `fd`; none for anything else.
FileIdentity FileIdentityOf(int fd);

// A byte source on an open file descriptor; closes it unless `owned` is
// false (standard input). `before_read` runs before every read, also before
// one that follows a read a signal cut short; it may end the program.
std::unique_ptr<ByteSource> FdByteSource(int fd, bool owned,
                                         std::function<void()> before_read = {});

#endif  // PLATFORM_HOST_POSIX_DOS_H_
