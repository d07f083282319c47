/*
 * Opens files in memory whose handles write straight into the records in `files`, where a test can
 * read the bytes after the handle is gone. A handle holds a reference to its record, so the
 * FakeOutputFiles must outlive it.
 */
#include "platform/testing/fake_output_files.h"

#include <memory>

#include "platform/program_end.h"

namespace {

class FakeOutputFile : public OutputFile {
 public:
  FakeOutputFile(FakeOutputFiles::File& file, std::string name)
      : file_(file), name_(std::move(name)) {}

  // A second replace is a write to a closed file.
  void ReplaceAndClose(std::string_view bytes) override {
    if (file_.replaced) RaiseRuntimeError(kDiskWriteError, "writing " + name_);
    file_.bytes = bytes;
    file_.replaced = true;
  }

 private:
  FakeOutputFiles::File& file_;
  std::string name_;
};

}  // namespace

DosResult<std::unique_ptr<OutputFile>> FakeOutputFiles::Open(const std::string& name) {
  auto failure = failures.find(name);
  if (failure != failures.end())
    return DosFailure<std::unique_ptr<OutputFile>>(kDosAccessDenied, failure->second);
  File& file = files[name];  // map nodes stay where they are
  ++file.opens;
  // Opening again permits one more replace; the old bytes stay until it happens.
  file.replaced = false;
  return {kDosOk, std::make_unique<FakeOutputFile>(file, name)};
}
