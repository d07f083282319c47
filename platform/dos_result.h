#ifndef PLATFORM_DOS_RESULT_H_
#define PLATFORM_DOS_RESULT_H_

#include <string>
#include <utility>

// DOS error codes the programs look at.
enum DosError {
  kDosOk = 0,
  kDosFileNotFound = 2,
  kDosPathNotFound = 3,
  kDosNoHandle = 4,
  kDosAccessDenied = 5,
  kDosInvalidDrive = 15,
  kDosNoMoreFiles = 18,
  kDosNotReady = 21,  // a device that did not answer ready (the printer)
  kDosInvalidParameter = 87,  // a value that the call does not take
};

// The one shape of a failure that the caller handles, in every interface
// of the platform and of the library: `error` is the DOS error code of the
// call (kDosOk when it succeeded) and `value` what it gives, meaningful
// only on success; `reason` is the host's own words for a failure ("No
// such file or directory") where the host gives some, or the line in which
// a check of the library reports it (the printer's readiness), else empty. A
// printer device that fails carries the number of the run-time error that
// its failure is when it ends the program (2, 3 and 5 are DOS's codes too).
// Failures that end the program are never returned this way: they are
// thrown as ProgramEnd or RuntimeError (platform/program_end.h).
template <typename T>
struct DosResult {
  int error = kDosOk;
  T value{};
  std::string reason{};

  bool Ok() const { return error == kDosOk; }
};

// The value of a call that gives nothing beyond its success.
struct Done {};

template <typename T>
DosResult<T> DosFailure(int error, std::string reason = {}) {
  return DosResult<T>{error, T{}, std::move(reason)};
}

#endif  // PLATFORM_DOS_RESULT_H_
