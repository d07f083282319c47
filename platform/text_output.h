#ifndef PLATFORM_TEXT_OUTPUT_H_
#define PLATFORM_TEXT_OUTPUT_H_

#include <memory>
#include <string>
#include <string_view>

#include "platform/dos.h"

// Files that a program writes, behind an interface that tests replace with
// a fake (platform/testing/fake_output_files.h). A file is opened when its
// name is known, so that a name that cannot be created stops the program
// before any work is done, and gets its content at the end in one step:
// a run that ends before then leaves an existing file as it was.

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // What the file held is replaced by `bytes`, and the file is closed. A
  // failure ends the program with a run-time error at "writing NAME".
  virtual void ReplaceAndClose(std::string_view bytes) = 0;
};

class OutputFiles {
 public:
  virtual ~OutputFiles() = default;
  // Opens the file of DOS name `name` (code page 437) for writing: created
  // when it is missing, what it holds left alone until ReplaceAndClose. A
  // failure carries the host's reason.
  virtual DosResult<std::unique_ptr<OutputFile>> Open(const std::string& name) = 0;
};

// The files of a machine that has none: every Open fails.
OutputFiles& NoOutputFiles();

#endif  // PLATFORM_TEXT_OUTPUT_H_
