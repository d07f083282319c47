/*
 * Supplies one shared, stateless object whose Open fails with kDosAccessDenied whatever the name,
 * so callers need no null check.
 */
#include "platform/text_output.h"

namespace {

class NoFiles : public OutputFiles {
 public:
  DosResult<std::unique_ptr<OutputFile>> Open(const std::string&) override {
    return DosFailure<std::unique_ptr<OutputFile>>(kDosAccessDenied,
                                                   "No files on this machine");
  }
};

}  // namespace

OutputFiles& NoOutputFiles() {
  static NoFiles files;
  return files;
}
