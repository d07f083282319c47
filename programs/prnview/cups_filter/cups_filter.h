#ifndef PROGRAMS_PRNVIEW_CUPS_FILTER_CUPS_FILTER_H_
#define PROGRAMS_PRNVIEW_CUPS_FILTER_CUPS_FILTER_H_

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/child_process.h"
#include "platform/dos.h"

// prnviewtopdf, the CUPS filter that turns the suite's printer stream into
// PDF for a queue on an ordinary printer: CUPS runs it as
//   prnviewtopdf job-id user title copies options [file]
// with the stream on standard input or in the file, and takes the PDF from
// standard output. The filter runs prnview for the work; prnview's
// messages become CUPS's message lines on standard error.
//
// Job or queue options (lpadmin -o NAME-default=VALUE for a queue):
//   prnview-kind=KIND    the printer kind, as prnview's --kind
//   prnview-paper=PAPER  the paper, as prnview's --paper (labels, com10, ...)
//   media, PageSize      without prnview-paper, the paper from the job's
//                        media size (Env10, A4, iso_dl_110x220mm, ...)

constexpr std::string_view kFilterName = "prnviewtopdf";
constexpr std::string_view kKindOption = "prnview-kind";
constexpr std::string_view kPaperOption = "prnview-paper";
// Longer message lines are cut: CUPS reads its filters' lines into a
// buffer of its own.
constexpr std::size_t kLongestMessage = 1000;

// What CUPS gives a filter besides the queue's name (argv[0]).
struct FilterJob {
  std::string options;  // the job's options, "name=value name2='a b' ..."
  std::string file;     // the stream's file; empty: standard input
};

// Where prnview is: `relative` ("../../../bin/prnview") taken from the
// filter's real directory `filter_dir` (which holds no "." or ".."); ""
// when the directory is not known.
std::string PrnviewBeside(const std::string& filter_dir, std::string_view relative);

// The job of the filter's `argv`; kDosInvalidParameter when there are not
// 6 or 7, with the usage as the reason.
DosResult<FilterJob> FilterJobOf(const std::vector<std::string>& argv);

// prnview's --paper for a media size that CUPS names (a PWG, PPD or IPP
// name: "iso_a4_210x297mm", "Env10", "na-letter"), by its size, as the
// paper is fed: an envelope lies landscape, its address along the long
// side. Nothing for a name that is not a size ("Tray1", "labels").
std::optional<std::string> PaperOfMedia(std::string_view media);

// prnview's command line for `job`: PDF on standard output, with the kind
// and paper of the job's options.
std::vector<std::string> PrnviewCommand(const FilterJob& job, const std::string& prnview);

// Turns prnview's standard error into CUPS's lines: each message
// ("prnview: ...") is an "INFO:" line, except that the last one is told
// only at the end, as "ERROR:" when the run failed (a failing prnview says
// why last). Other lines (the hint to try --help after a wrong command
// line, what the C library says of a crash) are "DEBUG:" lines.
class FilterMessages {
 public:
  explicit FilterMessages(std::ostream& out) : out_(out) {}
  void Take(std::string_view bytes);
  // The end of the run: the held line, and why a run failed when prnview
  // did not say.
  void Finish(const ChildEnd& end);

 private:
  void EndLine();

  std::ostream& out_;
  std::string line_;     // the line being read
  bool cut_ = false;     // the line being read is past kLongestMessage
  std::optional<std::string> held_;  // the last whole message
};

// The filter's run with its whole command line; the exit code for CUPS:
// 0 when prnview made the PDF, 1 otherwise. `prnview` is the program's
// path, "" when it cannot be told.
int RunCupsFilter(const std::vector<std::string>& argv, const std::string& prnview,
                  ChildProcesses& children, std::ostream& messages);

#endif  // PROGRAMS_PRNVIEW_CUPS_FILTER_CUPS_FILTER_H_
