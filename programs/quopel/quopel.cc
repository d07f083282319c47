#include "programs/quopel/quopel.h"

#include <memory>

#include "library/screen.h"
#include "listing/start_listing.h"
#include "listing/title_file.h"
#include "programs/quopel/extract_report.h"

namespace {

constexpr const char* kTitle =
    "Quopel (v1.7): Extracts|Prints Pascal Subroutine Calls and Comments";

// The listing programs never show the display-adapter report; in Quopel the
// same switch turns on the extraction trace, a line-by-line view of the
// extract's state that waits for Enter after every source line.
constexpr bool kAdapterReport = false;

ListingProgram MakeQuopelProgram() {
  ListingProgram program;
  program.SyntaxName = "QUOPEL";
  program.InfoFile = "Quopel.Txt";
  program.AltInfoFile = "\\Print\\Quopel.Txt";
  program.OptionLetters = "BCDHLMNPQTUV";
  program.Defaults.SortKey = 0;
  program.Defaults.SaveSpec = "NIL";
  program.FollowUpCheck = LookUpTitleFile;
  program.NoParameters = WithoutParameters::AskForFile;
  program.LinesAt4 = 42;
  program.LinesAt6 = 64;
  program.LinesAt8 = 86;
  return program;
}

}  // namespace

const ListingProgram& QuopelProgram() {
  static const ListingProgram program = MakeQuopelProgram();
  return program;
}

void RunQuopel(Machine& m) {
  const ListingProgram& program = QuopelProgram();
  ListingRun run = BeginListing(m, program, kTitle);
  ShowCommandLine(m, run.echo);
  PrintExtract(m, run.settings, program, run.window, *run.printer, *run.files.text,
               kAdapterReport);
  m.console.WriteLine();
}
