#ifndef PLATFORM_HOST_STANDARD_OPTIONS_H_
#define PLATFORM_HOST_STANDARD_OPTIONS_H_

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// What a program tells about itself on the host's own command-line
// conventions (`--help`, `--version`), besides its DOS command line.
struct ProgramAbout {
  const char* suite;      // "printsuite"
  const char* program;    // "vemtal"
  const char* version;    // "1.0.0"
  const char* info_file;  // "Vemtal.Txt" in the info directory, or nullptr
  const char* usage;      // the help of a program without an information file
};

// The ProgramAbout of a program built by suite_program() in CMake, which
// gives the suite, the program, the version and the information file.
#define SUITE_PROGRAM_ABOUT(usage) \
  ProgramAbout { SUITE_NAME, SUITE_PROGRAM, SUITE_VERSION, SUITE_INFO_FILE, usage }

// When `parameters` is exactly "--help" or "--version", writes the answer to
// `out` (failures to `err`) and returns the exit code; otherwise nullopt and
// the program runs. `--help` is the information file in `info_dir` with
// host line ends and its code-page-437 characters in UTF-8, unpaged, or the
// usage text; `--version` names the program, the suite and the version.
std::optional<int> AnswerStandardOption(const std::vector<std::string>& parameters,
                                        const ProgramAbout& about,
                                        const std::string& info_dir,
                                        std::ostream& out, std::ostream& err);

// A DOS text file as host text: lines end with a line feed, byte 26 ends
// the text, characters 128-255 become their UTF-8 forms.
std::string DosTextToHost(const std::string& bytes);

#endif  // PLATFORM_HOST_STANDARD_OPTIONS_H_
