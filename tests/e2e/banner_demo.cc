// A small program on the real host layer for the foundation's end-to-end
// tests: the banner, then (with the parameter "print") one line to the
// printer on LPT1, then the key prompt in the window below the banner.
#include <memory>
#include <string>

#include "library/printer.h"
#include "library/screen.h"
#include "platform/host/host_main.h"
#include "platform/program_end.h"

namespace {

// Exactly 35 characters, the notice line's length in the programs.
constexpr const char kNotice[] = "Foundation check of screen, printer";
static_assert(sizeof kNotice - 1 == 35);

void BannerDemo(Machine& m) {
  BannerRec banner =
      MakeBanner("Vemtal (v1.2): Prints Sorted Directory Listing", kNotice);
  ScreenStartup(m, banner, true, false);
  // The window below the banner, as every program opens it; without it the
  // prompt's line breaks would scroll the banner's rows.
  OpenWindow(m, WindowRec{});
  std::vector<std::string> words = m.dos.Parameters();
  if (!words.empty() && words[0] == "print") {
    DosResult<std::unique_ptr<PrinterChannel>> opened = OpenPrinter(m, 1);
    if (!opened.Ok()) EndProgram(1);
    std::unique_ptr<PrinterChannel> channel = std::move(opened.value);
    channel->WriteLine("demo");
    channel->Close();
  }
  PressAnyKey(m, 'c', "");
}

}  // namespace

int main(int argc, char** argv) {
  return RunDosProgram(argc, argv,
                       {BANNER_DEMO_DIR, BANNER_DEMO_DIR, BANNER_DEMO_DIR},
                       {"printsuite", "banner_demo", "0", nullptr, "banner_demo\n"},
                       BannerDemo);
}
