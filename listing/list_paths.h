#ifndef LISTING_LIST_PATHS_H_
#define LISTING_LIST_PATHS_H_

#include <string>

#include "listing/command_line.h"
#include "listing/list_settings.h"
#include "platform/machine.h"

// The directory listing's check of its path and of the printer name after it.

// Every entry of directory `path`: the path with "*.*", after a backslash
// that it ends with or one that is added. The path is never cut.
std::string SearchPattern(const std::string& path);

// Path becomes the code-page-437 form of the host name `host_path` (a name
// given on the command line or the current directory, UTF-8 on the host),
// which the heading and the progress line show; HostPath keeps the host
// bytes, under which the directory is opened.
void SetPathFromHost(ListSettings& settings, const std::string& host_path);

// Completes Path (the current directory when it is empty), brings it into
// code page 437 and upper-cases it (keeping the name as given in HostPath,
// for opening), and stops with "Bad filespec (1)." when the directory does not exist,
// "(2)" when SaveSpec names anything but the printer device PRN, "(3)" for
// both.
void CheckListPaths(Machine& m, const ListingProgram& program,
                    ListSettings& settings, RunErrors& errors);

#endif  // LISTING_LIST_PATHS_H_
