#ifndef PACKAGING_MIME_TYPES_H_
#define PACKAGING_MIME_TYPES_H_

#include <span>
#include <string>
#include <string_view>

#include "library/printer_kinds.h"

// The pattern by which CUPS knows a job that starts with `start`: its first
// six bytes (fewer when a whole ESC command would not fit), as
// string(0,...) with every byte that is not a plain printable one, or that
// CUPS reads as syntax, in hex: ESC 2 is string(0,<1B>2).
std::string MimeStartPattern(std::string_view start);

// The text of printsuite.types: the suite's MIME type, known by the
// pattern of each job start, each pattern once.
std::string MimeTypes(std::span<const JobStart> starts);

#endif  // PACKAGING_MIME_TYPES_H_
