/*
 * Hands the command line, the help text and RunHolbur to RunDosProgram, whose result becomes the
 * exit code; the printing session itself runs in RunHolbur.
 */
#include "platform/host/host_main.h"
#include "programs/holbur/holbur.h"

namespace {

// The answer to --help.
constexpr char kUsage[] =
    "Usage: holbur [B]\n"
    "\n"
    "Prints addresses on envelopes, one envelope at a time. After five questions\n"
    "about the printer (port, model, font, quality, lines per inch) it asks for\n"
    "four address lines of up to 35 characters each, asks \"OK to print (y|n)?\"\n"
    "and prints them. Esc at a question or an address line ends the run.\n"
    "\n"
    "  B          a first parameter holding \"B\" or \"b\": the monochrome banner\n"
    "  --help     this text\n"
    "  --version  the program's version\n"
    "\n"
    "Port 1 prints to what the environment variable LPT1 names, port 2 to LPT2\n"
    "(unset: /dev/lp0 and /dev/lp1): a printer device such as /dev/usb/lp0, a\n"
    "file (added to its end), or '|lp -d QUEUE -o raw' for a spooled printer.\n"
    "Exit codes: 0 after Esc, 1 when the printer cannot be opened, 130 after\n"
    "Ctrl-C. See holbur(1) and printsuite(7).\n";

}  // namespace

int main(int argc, char** argv) {
  // kUsage repeats what RunHolbur asks, its limits and its exit codes as plain text, so a change
  // to the questions or the 35-character lines has to be made in both places.
  return RunDosProgram(argc, argv, SUITE_INFO_FILE_DIRS,
                       SUITE_PROGRAM_ABOUT(kUsage), RunHolbur);
}
