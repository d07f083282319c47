#ifndef PROGRAMS_PRNVIEW_PRNVIEW_H_
#define PROGRAMS_PRNVIEW_PRNVIEW_H_

#include <ostream>
#include <string>

#include "programs/prnview/options.h"
#include "programs/prnview/output_file.h"

// prnview's run: the stream read, played onto pages and written out.

struct RunPlaces {
  InputStream& input;
  PreviewFiles& files;   // for -o
  PreviewFile& text;     // the text pages when there is no -o
  std::ostream& errors; // standard error
  bool bold_text = false;  // the text goes to a terminal that shows bold
};

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// The exit status: 0, or 1 after a failed read or write (reported).
int RunPrnview(const Options& options, RunPlaces& places);

// "out.png" and page 3: "out-3.png".
std::string NumberedName(const std::string& path, int64_t page);

#endif  // PROGRAMS_PRNVIEW_PRNVIEW_H_
