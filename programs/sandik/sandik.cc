#include "programs/sandik/sandik.h"

#include <memory>

#include "library/screen.h"
#include "listing/start_listing.h"
#include "listing/title_file.h"
#include "programs/sandik/merge_print.h"

namespace {

constexpr const char* kTitle = "Sandik (v1.3): Merges and Prints Text Files";

ListingProgram MakeSandikProgram() {
  ListingProgram program;
  program.SyntaxName = "SANDIK";
  program.InfoFile = "Sandik.Txt";
  program.AltInfoFile = "\\Print\\Sandik.Txt";
  program.OptionLetters = "BCDHLMNPQTU";
  program.Defaults.SortKey = 'N';
  // Never emptied while the parameters are read, so a second file name is
  // a command-line error; the lookup sets the title file.
  program.Defaults.SaveSpec = "NIL";
  program.FollowUpCheck = LookUpTitleFile;
  program.NoParameters = WithoutParameters::AskForFile;
  program.LinesAt4 = 42;
  program.LinesAt6 = 63;
  program.LinesAt8 = 84;
  return program;
}

}  // namespace

const ListingProgram& SandikProgram() {
  static const ListingProgram program = MakeSandikProgram();
  return program;
}

void RunSandik(Machine& m) {
  const ListingProgram& program = SandikProgram();
  ListingRun run = BeginListing(m, program, kTitle);
  ShowCommandLine(m, run.echo);
  MergeAndPrint(m, run.settings, run.window, *run.printer, program, run.files);
  m.console.WriteLine();
}
