#include "platform/text_output.h"

namespace {

class NoFiles : public OutputFiles {
 public:
  OpenedOutputFile Open(const std::string&) override {
    return {nullptr, "No files on this machine"};
  }
};

}  // namespace

OutputFiles& NoOutputFiles() {
  static NoFiles files;
  return files;
}
