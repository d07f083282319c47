#include "programs/quopel/quopel.h"

#include <memory>

#include "library/screen.h"
#include "listing/start_listing.h"
#include "listing/title_file.h"
#include "programs/quopel/extract_report.h"

namespace {

// The listing programs never show the display-adapter report; in Quopel the
// same switch turns on the extraction trace, a line-by-line view of the
// extract's state that waits for Enter after every source line.
constexpr bool kAdapterReport = false;

// The source is read as the extract is printed.
std::function<int()> Extract(Machine& m, ListingRun& run,
                             const ListingProgram& program) {
  return [&m, &run, &program] {
    PrintExtract(m, run.settings, program, run.window, *run.printer, *run.files.text,
                 kAdapterReport);
    return 0;
  };
}

// The title file is looked for as Sandik looks for it, with the same note
// when it is missing, but Quopel never reads it: its heading is always the
// source's name. Only the source is its input, so a printer file that is
// the title file simply takes the extract.
void LookUpUnreadTitleFile(Machine& m, const ListingProgram& program, ListSettings& settings,
                           RunErrors& errors, ListingFiles& files) {
  LookUpTitleFile(m, program, settings, errors, files);
  files.title.reset();
}

}  // namespace

const ListingProgram& QuopelProgram() {
  static const ListingProgram program{
      .Title = "Quopel (v1.7): Extracts|Prints Pascal Subroutine Calls and Comments",
      .SyntaxName = "QUOPEL",
      .InfoFile = "Quopel.Txt",
      .OptionLetters = "BCDHLMNPQTUV",
      .Defaults = ListingDefaults(0, "NIL"),
      .FollowUpCheck = LookUpUnreadTitleFile,
      .NoParameters = WithoutParameters::AskForFile,
      .LinesAt4 = 42,
      .LinesAt6 = 64,
      .LinesAt8 = 86,
      .Body = Extract,
  };
  return program;
}

void RunQuopel(Machine& m) { RunListing(m, QuopelProgram()); }
