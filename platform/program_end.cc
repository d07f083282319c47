/*
 * Formats the run-time error report and ends a program by throwing, so neither free function
 * returns.
 */
#include "platform/program_end.h"

#include <utility>

std::string RuntimeError::Report() const {
  return "Runtime error " + std::to_string(number) + " at " + place + ".";
}

void EndProgram(int code) { throw ProgramEnd{code}; }

void RaiseRuntimeError(int number, std::string place) {
  throw RuntimeError{number, std::move(place)};
}
