#ifndef PLATFORM_PROGRAM_END_H_
#define PLATFORM_PROGRAM_END_H_

#include <string>

// A program ends by throwing one of these; the host's entry wrapper
// (RunDosProgram) catches it, brings screen and printer up to date, restores
// the terminal and returns the exit code. Tests catch them the same way.

// The program ends normally or after a reported error, with this exit code.
struct ProgramEnd {
  int code;
};

// An input/output failure that the program does not test for: the report is
// "Runtime error <number> at <place>." and the exit code is the number.
struct RuntimeError {
  int number;
  std::string place;  // "writing LPT1", "reading C:\SRC\PROG.PAS"
  std::string Report() const;
};

// Run-time error numbers.
enum RuntimeErrorNumber {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kAccessDenied = 5,
  kDiskReadError = 100,
  kDiskWriteError = 101,
  kPrinterOutOfPaper = 159,
  kDeviceWriteFault = 160,
  kDeviceReadFault = 161,
  kHardwareFailure = 162,
  kHeapOverflow = 203,  // memory ran out
};

// Exit code after Ctrl-Break (Ctrl-C), as a shell reports SIGINT.
constexpr int kBreakExitCode = 130;

[[noreturn]] void EndProgram(int code);
[[noreturn]] void RaiseRuntimeError(int number, std::string place);

#endif  // PLATFORM_PROGRAM_END_H_
