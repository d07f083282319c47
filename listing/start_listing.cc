#include "listing/start_listing.h"

#include "library/file_view.h"
#include "library/printer.h"
#include "listing/list_paths.h"
#include "listing/page_layout.h"
#include "platform/cp437.h"
#include "platform/program_end.h"

const char* const kListingNotice = "Linux edition - prints to LPT1/LPT2";

namespace {

// Listing programs never show the display-adapter report.
constexpr bool kAdapterReport = false;

// A printer file that is also an input of the listing would have the
// listing read its own output, growing the file until the disk is full:
// the run stops before anything is printed.
void RefusePrinterThatIsAnInput(Machine& m, const PrinterChannel& printer,
                                LptNumber port, const ListingFiles& files) {
  FileIdentity output = printer.Identity();
  for (const TextFile* input : {files.text.get(), files.title.get()}) {
    if (input == nullptr || !input->Identity().SameFileAs(output)) continue;
    std::string name = input->Name().empty()
                           ? "Standard input"
                           : BareFileName(HostTextToCp437(input->Name()));
    m.console.WriteErrorLine(name + ": input file is output file (LPT" +
                             std::to_string(port) + ").");
    EndProgram(1);
  }
}

}  // namespace

ListingRun StartListing(Machine& m, const ListingProgram& program) {
  ListingRun run;
  run.settings = program.Defaults;
  run.banner = MakeBanner(program.Title, kListingNotice);
  uint8_t top_row = run.window.Y1;
  run.window.Y1 = 1;  // the command line is read on the whole screen
  run.echo = "NIL";
  if (!m.dos.Parameters().empty()) {
    run.echo = ReadCommandLine(m, program, run.settings, run.errors, run.window, run.files);
  } else if (program.NoParameters == WithoutParameters::AskForFile) {
    // The same question as for a command line of options only; the echo
    // still says that there was none.
    ReadCommandLine(m, program, run.settings, run.errors, run.window, run.files);
  } else {
    SetPathFromHost(run.settings, m.dos.CurrentDirectory());
  }
  ScreenStartup(m, run.banner, !run.settings.MonoScreen, kAdapterReport);
  run.window.Y1 = top_row;
  OpenWindow(m, run.window);
  DosResult<std::unique_ptr<PrinterChannel>> opened = OpenPrinter(m, run.settings.Port);
  if (!opened.Ok()) {
    run.errors.PrinterError = true;
    StopWithError(m, program, run.errors);
  }
  run.printer = std::move(opened.value);
  RefusePrinterThatIsAnInput(m, *run.printer, run.settings.Port, run.files);
  SetUpListPrinter(run.settings, *run.printer);
  return run;
}

void RunListing(Machine& m, const ListingProgram& program) {
  ListingRun run = StartListing(m, program);
  std::function<int()> print = program.Body(m, run, program);
  ShowCommandLine(m, run.echo);
  int exit_code = print();
  m.console.WriteLine();
  if (exit_code != 0) EndProgram(exit_code);
}

void ShowCommandLine(Machine& m, const std::string& echo) {
  m.console.WriteLine("Command line: " + echo + ".");
  m.console.WriteLine();
}

void StartProgressLine(Machine& m, const ListSettings& settings,
                       const WindowRec& window) {
  m.console.Write("Printing " + settings.Path + " to LPT" +
                  std::to_string(settings.Port) + " ");
  m.console.SetAttribute(window.PromptAttr);
}

void EndProgressLine(Machine& m) { m.console.WriteLine(); }
