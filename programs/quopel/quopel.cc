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

}  // namespace

const ListingProgram& QuopelProgram() {
  static const ListingProgram program{
      .Title = "Quopel (v1.7): Extracts|Prints Pascal Subroutine Calls and Comments",
      .SyntaxName = "QUOPEL",
      .InfoFile = "Quopel.Txt",
      .OptionLetters = "BCDHLMNPQTUV",
      .Defaults = ListingDefaults(0, "NIL"),
      .FollowUpCheck = LookUpTitleFile,
      .NoParameters = WithoutParameters::AskForFile,
      .LinesAt4 = 42,
      .LinesAt6 = 64,
      .LinesAt8 = 86,
      .Body = Extract,
  };
  return program;
}

void RunQuopel(Machine& m) { RunListing(m, QuopelProgram()); }
