/*
 * Starts Tiskan as a host process: the shared RunDosProgram receives the command line, the
 * directories for information files, the usage text and RunTiskan, and its result becomes the exit
 * code.
 */
#include "platform/host/host_main.h"
#include "programs/tiskan/tiskan.h"

namespace {

// The answer to --help.
constexpr char kUsage[] =
    "Usage: tiskan [B]\n"
    "\n"
    "Prints labels like a line typewriter. After five questions about the\n"
    "printer (port, model, font, quality, lines per inch) every line typed, of\n"
    "up to 24 characters, goes to the printer as soon as Enter ends it; empty\n"
    "lines move on to the next label. Esc at a question or a line ends the run.\n"
    "\n"
    "  B          a first parameter holding \"B\" or \"b\": the monochrome banner\n"
    "  --help     this text\n"
    "  --version  the program's version\n"
    "\n"
    "Port 1 prints to what the environment variable LPT1 names, port 2 to LPT2\n"
    "(unset: /dev/lp0 and /dev/lp1): a printer device such as /dev/usb/lp0, a\n"
    "file (added to its end), or '|lp -d QUEUE -o raw' for a spooled printer.\n"
    "Exit codes: 0 after Esc, 1 when the printer cannot be opened, 130 after\n"
    "Ctrl-C. See tiskan(1) and printsuite(7).\n";

}  // namespace

int main(int argc, char** argv) {
  // RunTiskan is handed over and not called, because it needs a Machine and none is made here. The
  // usage text goes along in the SUITE_PROGRAM_ABOUT argument.
  return RunDosProgram(argc, argv, SUITE_INFO_FILE_DIRS,
                       SUITE_PROGRAM_ABOUT(kUsage), RunTiskan);
}
