#ifndef PLATFORM_HOST_POSIX_OUTPUT_FILES_H_
#define PLATFORM_HOST_POSIX_OUTPUT_FILES_H_

#include <string>

#include "platform/text_output.h"

// Output files on the host file system, DOS names mapped as everywhere
// (platform/host/dos_paths.h). Open creates a missing file and leaves an
// existing one as it is; ReplaceAndClose writes the new content over the
// old and cuts the file to it only then, so a run ended earlier (Ctrl-C)
// changes nothing in an existing file, nor does a write that fails (a
// full disk, the file-size limit). A FIFO or device is written to without
// truncating.
class PosixOutputFiles : public OutputFiles {
 public:
  DosResult<std::unique_ptr<OutputFile>> Open(const std::string& name) override;
};

#endif  // PLATFORM_HOST_POSIX_OUTPUT_FILES_H_
