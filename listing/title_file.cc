/*
 * Opens the file to be printed, then derives its title file's name from the name it was opened
 * under and tries that. A missing text ends the program; a missing title only leaves a note.
 */
#include "listing/title_file.h"

#include <memory>

#include "library/file_view.h"
#include "library/line_strings.h"
#include "listing/list_paths.h"
#include "platform/cp437.h"

namespace {

constexpr std::string_view kTitleExtension = ".HDR";

}  // namespace

std::string TitleFileName(const std::string& path) {
  std::size_t separator = path.find_last_of("\\/:");
  std::size_t name_start = separator == std::string::npos ? 0 : separator + 1;
  // In "src/v1.2/readme" the last dot, at 6, lies before the name's start at 9, so nothing is cut;
  // in ".profile" both are 0, with the same result.
  std::size_t dot = path.rfind('.');
  std::string title = path;
  if (dot != std::string::npos && dot > name_start) title.erase(dot);
  title += kTitleExtension;
  return title;
}

void LookUpTitleFile(Machine& m, const ListingProgram& program,
                     ListSettings& settings, RunErrors& errors,
                     ListingFiles& files) {
  DosResult<std::unique_ptr<TextFile>> input = OpenTextFile(m, settings.Path);
  if (!input.Ok()) {
    errors.FilespecError = true;
    errors.ErrorNumber = 1;
    StopWithError(m, program, errors);
  }
  files.text = std::move(input.value);
  // Taken before Path is upper-cased, so the title is sought in the host's spelling.
  const std::string opened = files.text->Name();
  SetPathFromHost(settings, opened);
  settings.Path = UpperCase(settings.Path);
  settings.SaveSpec.clear();
  if (opened.empty()) return;  // the standard input
  std::string title_name = TitleFileName(opened);
  if (DosResult<std::unique_ptr<TextFile>> title = OpenTextFile(m, title_name); title.Ok()) {
    settings.SaveSpec = title_name;
    files.title = std::move(title.value);
    return;
  }
  m.console.WriteLine(BareFileName(HostTextToCp437(title_name)) +
                      " not found, using filename instead.");
}
