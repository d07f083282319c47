#ifndef LISTING_COMMAND_LINE_H_
#define LISTING_COMMAND_LINE_H_

#include <string>

#include "library/screen.h"
#include "listing/list_settings.h"
#include "listing/listing_program.h"
#include "platform/machine.h"

// The command line of the listing programs: parameters, option groups
// introduced by "/", "?" for the information file, and the one error report
// through which a listing program stops. What the programs differ in is
// their ListingProgram (listing/listing_program.h).

// Where the information files are looked for after the current directory.
constexpr const char* kInfoFileDirectory = "\\Print\\";

// A listing program's built-in settings: ListSettings' own values, with the
// program's sort key and its first SaveSpec.
ListSettings ListingDefaults(char sort_key, const std::string& save_spec);

// Reads every parameter into `settings` and `errors`, stops with the error
// report when a parameter was bad, runs the program's follow-up check
// (which may open `files`) and returns the echo text (the parameters
// joined by blanks, at most 80 characters). A parameter with "?" shows the
// information file and ends the program with exit code 0.
std::string ReadCommandLine(Machine& m, const ListingProgram& program,
                            ListSettings& settings, RunErrors& errors,
                            const WindowRec& window, ListingFiles& files);

// One option group such as "/L:8/N": every option in it is applied, also
// after one was rejected. True when all were accepted.
bool ParseOptions(const std::string& parameter, const ListingProgram& program,
                  ListSettings& settings);

// One option token without its "/", such as "L:8" or "Q:Letter". True when
// it was accepted. An empty token (two "/" in a row, or a "/" that ends the
// group) is rejected.
bool ParseOption(const std::string& token, const ListingProgram& program,
                 ListSettings& settings);

// Two bells, the message for the first error that is set, the syntax hint,
// and exit code 1. Does not return.
[[noreturn]] void StopWithError(Machine& m, const ListingProgram& program,
                                const RunErrors& errors);

// The longest option group that is examined, and the longest echo text.
constexpr std::size_t kOptionGroupLength = 64;
constexpr std::size_t kEchoLength = 80;

#endif  // LISTING_COMMAND_LINE_H_
