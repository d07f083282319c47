#include "programs/vemtal/vemtal.h"

#include <memory>

#include "library/screen.h"
#include "listing/list_paths.h"
#include "listing/start_listing.h"
#include "platform/program_end.h"
#include "programs/vemtal/dir_report.h"
#include "programs/vemtal/dir_scan.h"

namespace {

// The directory is read whole before anything is printed; the printing
// ends with the count check.
std::function<int()> ListDirectory(Machine& m, ListingRun& run,
                                   const ListingProgram& program) {
  auto list = std::make_shared<DirList>();
  DosResult<int64_t> found = ScanDirectory(m, run.settings, *list);
  return [&m, &run, &program, list, found] {
    int64_t printed =
        PrintDirectory(m, *run.printer, run.window, *list, run.settings, program);
    if (printed != found.value) {
      m.console.WriteErrorLine("File count error from disk to print - check and retry.");
      m.console.WriteLine();
      EndProgram(1);
    }
    // A directory that could not be read printed as an empty one; a cron
    // job still learns that it failed.
    return found.Ok() ? 0 : 1;
  };
}

}  // namespace

const ListingProgram& VemtalProgram() {
  static const ListingProgram program{
      .Title = "Vemtal (v1.2): Prints Sorted Directory Listing",
      .SyntaxName = "VEMTAL",
      .InfoFile = "Vemtal.Txt",
      .OptionLetters = "BCDHLMNPQSTU",
      .Defaults = ListingDefaults('N', ""),
      .FollowUpCheck = [](Machine& m, const ListingProgram& program,
                          ListSettings& settings, RunErrors& errors,
                          ListingFiles&) { CheckListPaths(m, program, settings, errors); },
      .LinesAt4 = 42,
      .LinesAt6 = 63,
      .LinesAt8 = 84,
      .Body = ListDirectory,
  };
  return program;
}

void RunVemtal(Machine& m) { RunListing(m, VemtalProgram()); }
