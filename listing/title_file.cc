#include "listing/title_file.h"

#include <memory>

#include "library/printer.h"
#include "library/text_edit.h"

namespace {

constexpr std::string_view kTitleExtension = ".HDR";

}  // namespace

std::string TitleFileName(const std::string& path) {
  std::size_t separator = path.find_last_of("\\/:");
  std::size_t name_start = separator == std::string::npos ? 0 : separator + 1;
  std::size_t dot = path.rfind('.');
  std::string title = path;
  if (dot != std::string::npos && dot > name_start) title.erase(dot);
  title += kTitleExtension;
  return title;
}

void LookUpTitleFile(Machine& m, const ListingProgram& program,
                     ListSettings& settings, RunErrors& errors) {
  std::unique_ptr<TextFile> file;
  std::string opened;
  if (!OpenTextFile(m, settings.Path, file, &opened)) {
    errors.FilespecError = true;
    errors.ErrorNumber = 1;
    StopWithError(m, program, errors);
  }
  file.reset();
  settings.HostPath = opened;
  settings.Path = UpperCase(opened);
  settings.SaveSpec.clear();
  if (opened.empty()) return;  // the standard input
  std::string title = TitleFileName(opened);
  if (OpenTextFile(m, title, file)) {
    settings.SaveSpec = title;
    return;
  }
  m.console.WriteLine(BareFileName(title) + " not found, using filename instead.");
}
