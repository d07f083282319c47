#ifndef PLATFORM_TEXT_FILE_H_
#define PLATFORM_TEXT_FILE_H_

#include <cstddef>
#include <memory>
#include <string>

// Where a text file's bytes come from: a host file, standard input, or
// memory in tests.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `buffer`; 0 at the end; -1 with errno set on
  // failure.
  virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;
};

std::unique_ptr<ByteSource> MemoryByteSource(std::string bytes);

// A text file open for reading, with the DOS rules: bytes are read as they
// are, a line ends at carriage return (13) and a line feed (10) directly
// after it is skipped; a line feed alone is an ordinary character; the
// character 26 or the physical end ends the file. A read that fails is a
// run-time error (100) at "reading <name>".
class TextFile {
 public:
  TextFile(std::unique_ptr<ByteSource> source, std::string name);

  // True at the physical end or at a character 26.
  bool AtEnd();
  // The next line; of a longer line the first `max_length` characters are
  // kept and the rest of the line is skipped.
  std::string ReadLine(std::size_t max_length);
  const std::string& Name() const { return name_; }

 private:
  int Peek();  // next byte, or -1 at the end (26 counts as the end)
  void Fill();

  std::unique_ptr<ByteSource> source_;
  std::string name_;
  std::string buffer_;
  std::size_t position_ = 0;
  bool ended_ = false;
};

#endif  // PLATFORM_TEXT_FILE_H_
