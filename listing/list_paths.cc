#include "listing/list_paths.h"

#include "library/line_strings.h"
#include "platform/cp437.h"

namespace {

// The only second name a directory listing takes: the printer device.
constexpr std::string_view kPrinterDevice = "PRN";

bool IsPrinterDevice(std::string save_spec) {
  if (!save_spec.empty() && save_spec.back() == ':') save_spec.pop_back();
  return UpperCase(save_spec) == kPrinterDevice;
}

}  // namespace

std::string SearchPattern(const std::string& path) {
  if (!path.empty() && path.back() == '\\') return path + "*.*";
  return path + "\\*.*";
}

void SetPathFromHost(ListSettings& settings, const std::string& host_path) {
  settings.HostPath = host_path;
  settings.Path = HostTextToCp437(host_path);
}

void CheckListPaths(Machine& m, const ListingProgram& program,
                    ListSettings& settings, RunErrors& errors) {
  std::string host_path = settings.Path;
  if (host_path.empty()) {
    host_path = m.dos.CurrentDirectory();
  } else {
    // Only a missing path is bad; an empty directory or another error lets
    // the listing go on (it then shows the error when it finds no entry).
    if (m.dos.FindFirst(SearchPattern(settings.Path), kEveryEntry).error ==
        kDosPathNotFound) {
      errors.FilespecError = true;
      errors.ErrorNumber = 1;
    }
  }
  SetPathFromHost(settings, host_path);
  settings.Path = UpperCase(settings.Path);
  if (!settings.SaveSpec.empty() && !IsPrinterDevice(settings.SaveSpec)) {
    errors.FilespecError = true;
    errors.ErrorNumber += 2;
  }
  if (errors.FilespecError) StopWithError(m, program, errors);
}
