#include "programs/vemtal/vemtal.h"

#include <memory>

#include "library/screen.h"
#include "listing/list_paths.h"
#include "listing/start_listing.h"
#include "platform/program_end.h"
#include "programs/vemtal/dir_report.h"
#include "programs/vemtal/dir_scan.h"

namespace {

constexpr const char* kTitle = "Vemtal (v1.2): Prints Sorted Directory Listing";

ListingProgram MakeVemtalProgram() {
  ListingProgram program;
  program.SyntaxName = "VEMTAL";
  program.InfoFile = "Vemtal.Txt";
  program.AltInfoFile = "\\Print\\Vemtal.Txt";
  program.OptionLetters = "BCDHLMNPQSTU";
  program.Defaults.SortKey = 'N';
  program.Defaults.SaveSpec = "";
  program.FollowUpCheck = [](Machine& m, const ListingProgram& program,
                             ListSettings& settings, RunErrors& errors,
                             ListingFiles&) { CheckListPaths(m, program, settings, errors); };
  program.LinesAt4 = 42;
  program.LinesAt6 = 63;
  program.LinesAt8 = 84;
  return program;
}

}  // namespace

const ListingProgram& VemtalProgram() {
  static const ListingProgram program = MakeVemtalProgram();
  return program;
}

void RunVemtal(Machine& m) {
  const ListingProgram& program = VemtalProgram();
  ListingRun run = BeginListing(m, program, kTitle);
  DirList list;
  DosResult<int64_t> found = ScanDirectory(m, run.settings, list);
  ShowCommandLine(m, run.echo);
  int64_t printed =
      PrintDirectory(m, *run.printer, run.window, list, run.settings, program);
  if (printed != found.value) {
    m.console.WriteErrorLine("File count error from disk to print - check and retry.");
    m.console.WriteLine();
    EndProgram(1);
  }
  m.console.WriteLine();
  // A directory that could not be read printed as an empty one; a cron
  // job still learns that it failed.
  if (!found.Ok()) EndProgram(1);
}
