#ifndef PROGRAMS_PRNVIEW_CUPS_FILTER_CUPS_FILTER_H_
#define PROGRAMS_PRNVIEW_CUPS_FILTER_CUPS_FILTER_H_

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_result.h"
#include "platform/tool_host.h"
#include "programs/prnview/cups_filter/ppd_paper.h"
#include "programs/prnview/message_log.h"

// prnviewtopdf, the CUPS filter that turns the suite's printer stream into
// PDF for a queue on an ordinary printer: CUPS runs it as
//   prnviewtopdf job-id user title copies options [file]
// with the stream on standard input or in the file, the queue's PPD named
// by $PPD, and takes the PDF from standard output. The filter does
// prnview's work itself; each of prnview's messages is one of CUPS's
// message lines on standard error, with its level.
//
// Job or queue options (lpadmin -o NAME-default=VALUE for a queue):
//   prnview-kind=KIND    the printer kind, as prnview's --kind
//   prnview-paper=PAPER  the paper, as prnview's --paper (labels, com10,
//                        ...); the pages are that paper, as they are
//   media, PageSize      without prnview-paper, the size the job prints on
//                        (A4, Env10, iso_dl_110x220mm, ...); without them,
//                        the queue's default size (the PPD's
//                        *DefaultPageSize). An envelope is the paper that
//                        the envelope program printed on; any other size
//                        is the sheet that prnview places the pages on at
//                        true size, inside the PPD's *ImageableArea
//   prnview-label-sheet, prnview-start-label, prnview-envelope-top
//                        as prnview's --label-sheet, --start-label and
//                        --envelope-top; a sheet of labels is the sheet

constexpr std::string_view kFilterName = "prnviewtopdf";
constexpr std::string_view kKindOption = "prnview-kind";
constexpr std::string_view kPaperOption = "prnview-paper";
constexpr std::string_view kLabelSheetOption = "prnview-label-sheet";
constexpr std::string_view kStartLabelOption = "prnview-start-label";
constexpr std::string_view kEnvelopeTopOption = "prnview-envelope-top";
// Longer message lines are cut: CUPS reads its filters' lines into a
// buffer of its own.
constexpr std::size_t kLongestMessage = 1000;

// What CUPS gives a filter besides the queue's name (argv[0]).
struct FilterJob {
  std::string options;  // the job's options, "name=value name2='a b' ..."
  std::string file;     // the stream's file; empty: standard input
};

// The job of the filter's `argv`; kDosInvalidParameter when there are not
// 6 or 7, with the usage as the reason.
DosResult<FilterJob> FilterJobOf(const std::vector<std::string>& argv);

// prnview's --paper for a media size that CUPS names (a PWG, PPD or IPP
// name: "iso_a4_210x297mm", "Env10", "na-letter"), by its size, as the
// paper is fed: an envelope lies landscape, its address along the long
// side. Nothing for a name that is not a size ("Tray1", "labels").
std::optional<std::string> PaperOfMedia(std::string_view media);

// prnview's command line (without the program's name) for `job` on a
// queue whose PPD says `queue`: PDF on standard output, with the kind,
// paper, sheet and label options of the job's options.
std::vector<std::string> PrnviewWords(const FilterJob& job, const PpdPaper& queue);

// CUPS's message lines on `out`: "INFO: prnview: ...", "WARNING: ..." or
// "ERROR: ...", one line each, cut at kLongestMessage.
class CupsLog : public MessageLog {
 public:
  explicit CupsLog(std::ostream& out) : out_(out) {}
  void Tell(MessageLevel level, const std::string& text) override;

 private:
  std::ostream& out_;
};

// The filter's run with its whole command line; the exit code for CUPS:
// 0 when the PDF was made, 1 otherwise. `ppd` is $PPD's value ("" when
// CUPS gave none); its file is read through `host`.
int RunCupsFilter(const std::vector<std::string>& argv, const std::string& ppd, ToolHost& host,
                  std::ostream& messages);

#endif  // PROGRAMS_PRNVIEW_CUPS_FILTER_CUPS_FILTER_H_
