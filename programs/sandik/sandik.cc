#include "programs/sandik/sandik.h"

#include <memory>

#include "library/screen.h"
#include "listing/start_listing.h"
#include "listing/title_file.h"
#include "programs/sandik/merge_print.h"

namespace {

// The text and its title file are read as they are printed.
std::function<int()> Merge(Machine& m, ListingRun& run,
                           const ListingProgram& program) {
  return [&m, &run, &program] {
    MergeAndPrint(m, run.settings, run.window, *run.printer, program, run.files);
    return 0;
  };
}

}  // namespace

const ListingProgram& SandikProgram() {
  static const ListingProgram program{
      .Title = "Sandik (v1.3): Merges and Prints Text Files",
      .SyntaxName = "SANDIK",
      .InfoFile = "Sandik.Txt",
      .OptionLetters = "BCDHLMNPQTU",
      // SaveSpec is never emptied while the parameters are read, so a second
      // file name is a command-line error; the lookup sets the title file.
      .Defaults = ListingDefaults('N', "NIL"),
      .FollowUpCheck = LookUpTitleFile,
      .NoParameters = WithoutParameters::AskForFile,
      .LinesAt4 = 42,
      .LinesAt6 = 63,
      .LinesAt8 = 84,
      .Body = Merge,
  };
  return program;
}

void RunSandik(Machine& m) { RunListing(m, SandikProgram()); }
