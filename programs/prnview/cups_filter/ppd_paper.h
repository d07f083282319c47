#ifndef PROGRAMS_PRNVIEW_CUPS_FILTER_PPD_PAPER_H_
#define PROGRAMS_PRNVIEW_CUPS_FILTER_PPD_PAPER_H_

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_result.h"
#include "platform/text_file.h"

// What a queue's PPD says of its paper: the default size and, for each
// size, its dimensions and the part of it that the printer can print on.
// Points from the sheet's lower left corner, as PPDs give them.

struct PpdArea {
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;
};

struct PpdSize {
  std::optional<double> width, height;  // *PaperDimension
  std::optional<PpdArea> printable;     // *ImageableArea
};

struct PpdPaper {
  std::string default_size;  // *DefaultPageSize's keyword; "" when none
  std::map<std::string, PpdSize> sizes;  // by keyword ("A4", "Letter")
};

// The paper of a PPD's text. Lines it does not know are passed over, as
// are sizes whose numbers do not read.
PpdPaper PpdPaperOf(std::string_view text);

// The text of a PPD file from `source`, at most `limit` bytes; a failed
// read has the host's reason.
constexpr std::size_t kLargestPpd = 4 * 1024 * 1024;
DosResult<std::string> ReadPpd(ByteSource& source, std::size_t limit = kLargestPpd);

#endif  // PROGRAMS_PRNVIEW_CUPS_FILTER_PPD_PAPER_H_
