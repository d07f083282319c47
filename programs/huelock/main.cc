/*
 * Starts the colour chooser as a host program: main hands the command line, the help text and the
 * program's function to RunDosProgram and returns what that gives as the exit status.
 */
#include "platform/host/host_main.h"
#include "programs/huelock/huelock.h"

namespace {

// The answer to --help.
constexpr char kUsage[] =
    "Usage: huelock\n"
    "\n"
    "Picks the text, background and border colours of the screen from the\n"
    "sixteen PC colours and writes a file of one line: the ANSI sequence that\n"
    "selects the chosen text and background colours. It first asks for the\n"
    "file's name (\".dos\" is appended), then for the three colours (0 to 15),\n"
    "shows them, and asks \"Are these colors O.K.\": 1 writes the file and\n"
    "ends, any other key asks again. The border is never shown on a terminal.\n"
    "\n"
    "  --help     this text\n"
    "  --version  the program's version\n"
    "\n"
    "Exit codes: 0 after the file is written, 1 when the file cannot be\n"
    "created, 130 after Ctrl-C (an existing file is left as it was).\n"
    "See huelock(1) and printsuite(7).\n";

}  // namespace

int main(int argc, char** argv) {
  // RunHuelock is passed on, not called here, so the runner can deal with the command line first;
  // the tests call the same function with a fake machine.
  return RunDosProgram(argc, argv, SUITE_INFO_FILE_DIRS,
                       SUITE_PROGRAM_ABOUT(kUsage), RunHuelock);
}
