#ifndef PROGRAMS_PRNVIEW_OUTPUT_FILE_H_
#define PROGRAMS_PRNVIEW_OUTPUT_FILE_H_

#include <memory>
#include <string>
#include <string_view>

// Where prnview's output goes: a file that is written under another name
// and takes its own name only when it is whole, or standard output.

class PreviewFile {
 public:
  virtual ~PreviewFile() = default;
  // False once a write has failed; the reason is in Error().
  virtual bool Write(std::string_view bytes) = 0;
  // The file is whole: it takes its name. A file dropped without Commit
  // leaves nothing behind.
  virtual bool Commit() = 0;
  virtual std::string Error() const = 0;
};

class PreviewFiles {
 public:
  virtual ~PreviewFiles() = default;
  // Nothing when it cannot be created; `error` says why.
  virtual std::unique_ptr<PreviewFile> Create(const std::string& path,
                                             std::string& error) = 0;
};

// A byte stream to read: a printer file or standard input.
class InputStream {
 public:
  virtual ~InputStream() = default;
  // Up to `size` bytes into `buffer`; 0 at the end, -1 on an error.
  virtual long Read(char* buffer, std::size_t size) = 0;
  virtual std::string Error() const = 0;
};

#endif  // PROGRAMS_PRNVIEW_OUTPUT_FILE_H_
