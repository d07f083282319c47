#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "programs/prnview/host_io.h"
#include "programs/prnview/options.h"
#include "programs/prnview/prnview.h"

namespace {
// The suite's one version, from the build, in the form the other programs use.
constexpr const char* kVersion = "prnview (" SUITE_NAME ") " SUITE_VERSION "\n";
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<Options> options = ParseOptions(args, error);
  if (!options) {
    std::cerr << "prnview: " << error << "\nTry 'prnview --help'.\n";
    return kExitUsage;
  }
  if (options->help) {
    std::cout << HelpText();
    return kExitOk;
  }
  if (options->version) {
    std::cout << kVersion;
    return kExitOk;
  }
  std::unique_ptr<InputStream> input = OpenInput(options->input, error);
  if (!input) {
    std::cerr << "prnview: " << error << "\n";
    return kExitFailed;
  }
  SetUpSignals(options->input.empty() && !isatty(STDIN_FILENO));
  KeepFreedMemory();
  std::unique_ptr<PreviewFiles> files = RealFiles();
  bool terminal = false;
  std::unique_ptr<PreviewFile> text;
  if (options->format == OutputFormat::kText) text = TextOutput(terminal);
  struct NoText : PreviewFile {
    bool Write(std::string_view) override { return true; }
    bool Commit() override { return true; }
    std::string Error() const override { return ""; }
  } no_text;
  RunPlaces places{*input, *files, text ? *text : no_text, std::cerr, terminal};
  int status = RunPrnview(*options, places);
  text.reset();  // waits for the pager
  return status;
}
