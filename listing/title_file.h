#ifndef LISTING_TITLE_FILE_H_
#define LISTING_TITLE_FILE_H_

#include <string>

#include "listing/command_line.h"
#include "listing/list_settings.h"
#include "platform/machine.h"

// The check of a listing program that prints one file: the file must open,
// and its title file (the same name with the extension ".HDR") is looked for
// beside it.

// The title file's name for `path`: the extension of the last component
// (after its last ".", a leading dot belonging to the name) becomes
// ".HDR", or ".HDR" is appended when there is none. The name is never cut.
std::string TitleFileName(const std::string& path);

// Opens Path (asking "Enter complete filespec: " when it is empty; the
// typed name becomes Path, an empty answer is the standard input) and
// stops with "Bad filespec (1)." when it does not open. Path is then
// upper-cased for the heading, the name as given kept in HostPath.
// SaveSpec becomes the title file's name when that opens, else the note
// "<NAME>.HDR not found, using filename instead." is shown and SaveSpec is
// empty; the standard input has no title file. The files stay open in
// `files` for the print.
void LookUpTitleFile(Machine& m, const ListingProgram& program,
                     ListSettings& settings, RunErrors& errors,
                     ListingFiles& files);

#endif  // LISTING_TITLE_FILE_H_
