#ifndef PLATFORM_TESTING_FAKE_OUTPUT_FILES_H_
#define PLATFORM_TESTING_FAKE_OUTPUT_FILES_H_

#include <map>
#include <string>

#include "platform/text_output.h"

// Output files in memory, by DOS name. A file may be given content before
// the run (an existing file) and a name may be made to fail.
struct FakeOutputFiles : OutputFiles {
  struct File {
    std::string bytes;
    int opens = 0;
    bool replaced = false;  // ReplaceAndClose was called
  };
  std::map<std::string, File> files;
  std::map<std::string, std::string> failures;  // name -> the host's reason

  DosResult<std::unique_ptr<OutputFile>> Open(const std::string& name) override;
};

#endif  // PLATFORM_TESTING_FAKE_OUTPUT_FILES_H_
