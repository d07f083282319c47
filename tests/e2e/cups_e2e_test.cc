// Printing through a real spooler: the test starts its own CUPS scheduler
// on a local socket, with a raw queue whose device is a backend of the
// test's own that appends each job to a file, and prints to it with
// LPT1='|lp -d QUEUE -o raw'. What comes out of the queue must be exactly
// what a file printer gets, and the spooler's "request id" message must not
// land on the program's screen: it comes after the run, on standard error.
//
// A second queue stands for an ordinary printer that prints PDF: the
// scheduler finds the suite's filter and MIME files where the package puts
// them (its filter directory and the mime directory of its data), and a
// program's raw output sent with a plain LPT1='|lp -d QUEUE' comes out of
// the queue as the PDF of its pages. A third is such a printer whose paper
// is A4. The scheduler's tree holds copies of the filter and its files, so
// that it reaches them wherever the build is (a checkout in a directory
// that the scheduler's user cannot enter).
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/e2e/pty_session.h"

namespace {

constexpr char kCupsd[] = "/usr/sbin/cupsd";
constexpr char kQueue[] = "suitetest";
constexpr char kPdfQueue[] = "suitepdf";
constexpr char kA4Queue[] = "suitea4";

// The PDF printer's description: it takes PDF and nothing else, which its
// device gets as it is. Its paper is Letter or A4, `default_size`, with a
// quarter inch at the sides and a half inch at top and bottom that the
// printer cannot print on.
std::string PdfPrinterPpd(const std::string& default_size) {
  return "*PPD-Adobe: \"4.3\"\n"
         "*FormatVersion: \"4.3\"\n"
         "*FileVersion: \"1.0\"\n"
         "*LanguageVersion: English\n"
         "*LanguageEncoding: ISOLatin1\n"
         "*PCFileName: \"SUITEPDF.PPD\"\n"
         "*Manufacturer: \"Test\"\n"
         "*Product: \"(PDF printer)\"\n"
         "*ModelName: \"PDF printer\"\n"
         "*ShortNickName: \"PDF printer\"\n"
         "*NickName: \"PDF printer\"\n"
         "*PSVersion: \"(3010.000) 0\"\n"
         "*LanguageLevel: \"3\"\n"
         "*ColorDevice: False\n"
         "*DefaultColorSpace: Gray\n"
         "*FileSystem: False\n"
         "*Throughput: \"1\"\n"
         "*LandscapeOrientation: Plus90\n"
         "*TTRasterizer: Type42\n"
         "*cupsFilter2: \"application/pdf application/pdf 0 -\"\n"
         "*OpenUI *PageSize: PickOne\n"
         "*DefaultPageSize: " + default_size + "\n"
         "*PageSize Letter: \"\"\n"
         "*PageSize A4: \"\"\n"
         "*CloseUI: *PageSize\n"
         "*DefaultImageableArea: " + default_size + "\n"
         "*ImageableArea Letter: \"18 36 594 756\"\n"
         "*ImageableArea A4: \"18 36 577 806\"\n"
         "*DefaultPaperDimension: " + default_size + "\n"
         "*PaperDimension Letter: \"612 792\"\n"
         "*PaperDimension A4: \"595 842\"\n";
}

// The backend: without arguments it tells CUPS what it is; with a job it
// appends the job's bytes to the file its device URI names.
constexpr char kBackend[] =
    "#!/bin/sh\n"
    "if [ $# -eq 0 ]; then echo 'direct appendfile \"Unknown\" \"Append to a file\"'; exit 0; fi\n"
    "path=${DEVICE_URI#appendfile:}\n"
    "if [ $# -ge 6 ]; then cat \"$6\" >>\"$path\"; else cat >>\"$path\"; fi\n";

// Calls `done` until it is true, at most `bound` long.
bool Eventually(const std::function<bool()>& done,
                std::chrono::milliseconds bound = std::chrono::seconds(20)) {
  auto end = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// A scheduler of the test's own: its server root, spool, state, cache and
// logs under a scratch directory, run as the unprivileged "lp" user when
// the test runs as root, stopped when destroyed.
class Scheduler {
 public:
  Scheduler() {
    dir_.OpenToOthers();
    for (const char* sub : {"root", "bin/backend", "bin/filter", "data/mime", "spool/tmp", "cache",
                            "state", "log", "out"})
      dir_.MakeDir(sub);
    std::filesystem::create_directory_symlink("/usr/lib/cups/daemon", dir_.Path("bin/daemon"));
    // The system's filters and data, with the suite's laid in as the
    // package lays them.
    LinkEach("/usr/lib/cups/filter", "bin/filter");
    LinkEach("/usr/share/cups", "data");
    LinkEach("/usr/share/cups/mime", "data/mime");
    std::filesystem::copy_file(PRNVIEW_CUPS_FILTER, dir_.Path("bin/filter/prnviewtopdf"));
    chmod(dir_.Path("bin/filter/prnviewtopdf").c_str(), 0755);
    for (const char* file : {PRNVIEW_CUPS_TYPES, PRNVIEW_CUPS_CONVS})
      std::filesystem::copy_file(
          file, dir_.Path("data/mime/") + std::filesystem::path(file).filename().string());
    dir_.MakeFile("root/pdf-printer.ppd", PdfPrinterPpd("Letter"));
    dir_.MakeFile("root/a4-printer.ppd", PdfPrinterPpd("A4"));
    dir_.MakeFile("bin/backend/appendfile", kBackend);
    chmod(dir_.Path("bin/backend/appendfile").c_str(), 0755);
    dir_.MakeFile("root/cupsd.conf",
                  "Listen " + Socket() + "\n"
                  "LogLevel warn\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n");
    dir_.MakeFile("root/cups-files.conf",
                  "ServerRoot " + dir_.Path("root") + "\n"
                  "ServerBin " + dir_.Path("bin") + "\n"
                  "DataDir " + dir_.Path("data") + "\n"
                  "RequestRoot " + dir_.Path("spool") + "\n"
                  "TempDir " + dir_.Path("spool/tmp") + "\n"
                  "CacheDir " + dir_.Path("cache") + "\n"
                  "StateDir " + dir_.Path("state") + "\n"
                  "AccessLog " + dir_.Path("log/access_log") + "\n"
                  "ErrorLog " + dir_.Path("log/error_log") + "\n"
                  "PageLog " + dir_.Path("log/page_log") + "\n" + SystemGroup());
  }
  ~Scheduler() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  // Why the scheduler cannot run here at all, or "".
  static std::string Missing() {
    for (const char* tool : {kCupsd, "/usr/bin/lp", "/usr/sbin/lpadmin", "/usr/bin/lpstat"})
      if (access(tool, X_OK) != 0) return std::string(tool) + " is not installed (Debian's cups and cups-client)";
    if (geteuid() == 0 && getpwnam("lp") == nullptr) return "there is no user lp to run the scheduler as";
    return "";
  }

  // Who may set up queues: root always; a scheduler run by another user
  // takes that user's own group, so that the test's lpadmin may.
  static std::string SystemGroup() {
    if (geteuid() == 0) return "";
    const group* own = getgrgid(getegid());
    return own ? std::string("SystemGroup ") + own->gr_name + "\n" : "";
  }

  // Starts the scheduler and sets up the raw queue; false after a test
  // failure.
  bool Start() {
    if (geteuid() == 0) {
      const passwd* lp = getpwnam("lp");
      bool owned = lchown(dir_.Root().c_str(), lp->pw_uid, lp->pw_gid) == 0;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.Root()))
        owned = lchown(entry.path().c_str(), lp->pw_uid, lp->pw_gid) == 0 && owned;
      if (!owned) {
        ADD_FAILURE() << "cannot give the scheduler's tree to lp";
        return false;
      }
    }
    pid_ = fork();
    if (pid_ == 0) {
      if (geteuid() == 0) {
        const passwd* lp = getpwnam("lp");
        if (setgroups(0, nullptr) != 0 || setgid(lp->pw_gid) != 0 || setuid(lp->pw_uid) != 0)
          _exit(126);
      }
      execl(kCupsd, kCupsd, "-f", "-c", dir_.Path("root/cupsd.conf").c_str(), "-s",
            dir_.Path("root/cups-files.conf").c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    bool running = Eventually([this] {
      return RunWithoutTerminal({"lpstat", "-r"}, Env()).output == "scheduler is running\n";
    });
    if (!running) {
      ADD_FAILURE() << "the scheduler did not start:\n" << Log();
      return false;
    }
    DetachedRun admin = RunWithoutTerminal(
        {"lpadmin", "-p", kQueue, "-E", "-v", "appendfile:" + OutputFile(), "-m", "raw"}, Env());
    EXPECT_EQ(admin.exit_code, 0) << admin.errors << Log();
    // The PDF printer's queue as the README sets one up: the paper of the
    // stream is the queue's option.
    DetachedRun pdf_admin = RunWithoutTerminal(
        {"lpadmin", "-p", kPdfQueue, "-E", "-v", "appendfile:" + PdfFile(), "-P",
         dir_.Path("root/pdf-printer.ppd"), "-o", "prnview-paper-default=a4"},
        Env());
    EXPECT_EQ(pdf_admin.exit_code, 0) << pdf_admin.errors << Log();
    // An A4 printer's queue: its paper is the PPD's.
    DetachedRun a4_admin = RunWithoutTerminal(
        {"lpadmin", "-p", kA4Queue, "-E", "-v", "appendfile:" + A4File(), "-P",
         dir_.Path("root/a4-printer.ppd")},
        Env());
    EXPECT_EQ(a4_admin.exit_code, 0) << a4_admin.errors << Log();
    return admin.exit_code == 0 && pdf_admin.exit_code == 0 && a4_admin.exit_code == 0;
  }

  // What a client needs to reach this scheduler.
  std::map<std::string, std::string> Env() const { return {{"CUPS_SERVER", Socket()}}; }
  std::string PrinterTarget() const { return std::string("|lp -d ") + kQueue + " -o raw"; }
  std::string OutputFile() const { return dir_.Path("out/jobs.prn"); }
  std::string PdfFile() const { return dir_.Path("out/jobs.pdf"); }
  std::string A4File() const { return dir_.Path("out/a4.pdf"); }

  // Waits until the queue has printed every job; false after a test failure.
  bool WaitUntilPrinted(const char* queue = kQueue) {
    bool idle = Eventually([this, queue] {
      DetachedRun jobs = RunWithoutTerminal({"lpstat", "-o", queue}, Env());
      return jobs.exit_code == 0 && jobs.output.empty();
    });
    if (!idle) ADD_FAILURE() << "jobs still queued:\n" << Log();
    return idle;
  }
  std::string Printed() const { return ReadFileBytes(OutputFile()); }
  std::string Log() const { return ReadFileBytes(dir_.Path("log/error_log")); }

 private:
  std::string Socket() const { return dir_.Path("cups.sock"); }

  // A link in the tree's `sub` to each entry of `from` that it lacks.
  void LinkEach(const std::string& from, const std::string& sub) {
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
      std::filesystem::path link = dir_.Path(sub) / entry.path().filename();
      if (!std::filesystem::exists(std::filesystem::symlink_status(link)))
        std::filesystem::create_symlink(entry.path(), link);
    }
  }

  ScratchDir dir_;
  pid_t pid_ = -1;
};

class CupsE2eTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string missing = Scheduler::Missing();
    if (!missing.empty()) GTEST_SKIP() << "no print spooler to test with: " << missing;
    ASSERT_TRUE(scheduler_.Start());
  }

  // What a PDF queue printed into `file` once it has printed every job,
  // kept in the work directory as `name`; "" after a test failure.
  std::string PrintedPdf(const char* queue, const std::string& file, const std::string& name) {
    if (!scheduler_.WaitUntilPrinted(queue)) return "";
    std::string printed = ReadFileBytes(file);
    if (!printed.starts_with("%PDF-")) {
      ADD_FAILURE() << "not a PDF: " << printed.substr(0, 200) << scheduler_.Log();
      return "";
    }
    return work_.MakeFile(name, printed);
  }

  // vemtal's listing of the work directory's "listed" sent to `queue`.
  void ListThrough(const char* queue) {
    std::map<std::string, std::string> env = scheduler_.Env();
    env["LPT1"] = std::string("|lp -d ") + queue;
    DetachedRun spooled = RunWithoutTerminal(
        {ProgramPath("vemtal"), "C:" + work_.Path("listed"), "/N/U:I"}, env);
    EXPECT_EQ(spooled.exit_code, 0) << spooled.output << spooled.errors;
  }

  Scheduler scheduler_;
  ScratchDir work_;
};

TEST_F(CupsE2eTest, VemtalsListingComesOutOfTheQueueAsOnAFile) {
  std::string listed = work_.MakeDir("listed");
  work_.MakeFile("listed/alpha.txt", "some text\n");
  work_.MakeFile("listed/beta.pas", std::string(3000, 'x'));
  std::vector<std::string> argv = {ProgramPath("vemtal"), "C:" + listed, "/N/U:I"};

  std::map<std::string, std::string> env = scheduler_.Env();
  env["LPT1"] = work_.Path("lpt1.prn");
  DetachedRun on_file = RunWithoutTerminal(argv, env);
  ASSERT_EQ(on_file.exit_code, 0) << on_file.output << on_file.errors;

  env["LPT1"] = scheduler_.PrinterTarget();
  DetachedRun spooled = RunWithoutTerminal(argv, env);
  EXPECT_EQ(spooled.exit_code, 0) << spooled.output << spooled.errors;
  ASSERT_TRUE(scheduler_.WaitUntilPrinted());
  std::string expected = ReadFileBytes(work_.Path("lpt1.prn"));
  EXPECT_GT(expected.size(), 100u);
  EXPECT_EQ(scheduler_.Printed(), expected);
  // The screen is the same; the spooler's word is on standard error.
  EXPECT_EQ(spooled.output, on_file.output);
  EXPECT_EQ(spooled.errors.rfind(std::string("request id is ") + kQueue + "-", 0), 0u)
      << spooled.errors;
}

// Holbur with its answers typed on a terminal: port 1, the defaults, an
// envelope for each address (its four lines typed, each ended by CR), Esc.
std::string HolburRun(const std::string& printer, const std::map<std::string, std::string>& env,
                      const ScratchDir& dir,
                      const std::vector<std::string>& addresses = {
                          "J. Smith\r\r1 Main Street\rTown\r"}) {
  PtySession::Options options;
  options.argv = {ProgramPath("holbur")};
  options.env = env;
  options.env["LPT1"] = printer;
  options.unset_env = {"LPT2", "NO_COLOR"};
  options.cwd = dir.Root();
  PtySession pty(options);
  EXPECT_TRUE(pty.WaitForInput());
  pty.Type("1    ");
  for (const std::string& address : addresses) {
    EXPECT_TRUE(pty.WaitForInput());
    pty.Type(address);
    EXPECT_TRUE(pty.WaitForInput());
    pty.Type("y");
  }
  EXPECT_TRUE(pty.WaitForInput());
  EXPECT_EQ(pty.ScreenText().find("request id"), std::string::npos) << pty.ScreenText();
  pty.Type("\x1b");
  EXPECT_EQ(pty.WaitForExit(), 0);
  return pty.Output();
}

TEST_F(CupsE2eTest, HolbursEnvelopeComesOutOfTheQueueAsOnAFile) {
  HolburRun(work_.Path("lpt1.prn"), scheduler_.Env(), work_);
  std::string terminal = HolburRun(scheduler_.PrinterTarget(), scheduler_.Env(), work_);
  ASSERT_TRUE(scheduler_.WaitUntilPrinted());
  std::string expected = ReadFileBytes(work_.Path("lpt1.prn"));
  EXPECT_NE(expected.find("J. Smith\r\n"), std::string::npos);
  EXPECT_EQ(scheduler_.Printed(), expected);
  // The message comes once the program has let the terminal go: nothing
  // is drawn after it.
  std::size_t message = terminal.find("request id is ");
  ASSERT_NE(message, std::string::npos) << terminal;
  EXPECT_EQ(terminal.find('\x1b', message), std::string::npos);
}

// The text of a PDF file as pdftotext lays it out.
std::string PdfText(const std::string& pdf) {
  DetachedRun text = RunWithoutTerminal({"pdftotext", "-layout", pdf, "-"});
  EXPECT_EQ(text.exit_code, 0) << text.errors;
  return text.output;
}

// The words of a text, one blank between them: pdftotext's layout guesses
// the width of a run of blanks from the whole page, so a longer heading
// (the scratch directory's random name) can change it.
std::string Words(const std::string& text) {
  std::string words;
  for (char c : text) {
    bool blank = c == ' ' || c == '\n';
    if (blank && (words.empty() || words.back() == ' ')) continue;
    words += blank ? ' ' : c;
  }
  return words;
}

std::string PdfInfo(const std::string& pdf) {
  DetachedRun info = RunWithoutTerminal({"pdfinfo", pdf});
  EXPECT_EQ(info.exit_code, 0) << info.errors;
  return info.output;
}

// A vemtal listing of a small directory on a file printer; the listing's
// printer file.
std::string VemtalListing(const ScratchDir& work) {
  std::string listed = work.MakeDir("listed");
  work.MakeFile("listed/alpha.txt", "some text\n");
  work.MakeFile("listed/beta.pas", std::string(3000, 'x'));
  std::string printer = work.Path("lpt1.prn");
  DetachedRun run = RunWithoutTerminal({ProgramPath("vemtal"), "C:" + listed, "/N/U:I"},
                                       {{"LPT1", printer}});
  EXPECT_EQ(run.exit_code, 0) << run.output << run.errors;
  return printer;
}

TEST_F(CupsE2eTest, VemtalsListingComesOutOfAPdfQueueAsItsPages) {
  std::string printer_file = VemtalListing(work_);
  std::string expected_pdf = work_.Path("expected.pdf");
  DetachedRun rendered = RunWithoutTerminal(
      {ProgramPath("prnview"), "--paper", "a4", "-o", expected_pdf, printer_file});
  ASSERT_EQ(rendered.exit_code, 0) << rendered.errors;
  std::string expected = PdfText(expected_pdf);
  EXPECT_NE(Words(expected).find("TOTALS Files: 2 Size: 3010"), std::string::npos) << expected;

  ListThrough(kPdfQueue);
  std::string printed_pdf = PrintedPdf(kPdfQueue, scheduler_.PdfFile(), "printed.pdf");
  ASSERT_FALSE(printed_pdf.empty());
  EXPECT_EQ(PdfText(printed_pdf), expected);
  // The queue's paper option reached prnview.
  EXPECT_NE(PdfInfo(printed_pdf).find("(A4)"), std::string::npos) << PdfInfo(printed_pdf);
}

// A job's own paper beats the queue's; the envelope's stream (which starts
// with the printer's reset, not a listing's set-up) is told as the suite's.
TEST_F(CupsE2eTest, HolbursEnvelopeComesOutOfAPdfQueueOnTheJobsPaper) {
  HolburRun(std::string("|lp -d ") + kPdfQueue + " -o prnview-paper=com10", scheduler_.Env(),
            work_);
  std::string pdf = PrintedPdf(kPdfQueue, scheduler_.PdfFile(), "envelope.pdf");
  ASSERT_FALSE(pdf.empty());
  std::string text = PdfText(pdf);
  EXPECT_NE(text.find("J. Smith"), std::string::npos) << text;
  EXPECT_NE(text.find("1 Main Street"), std::string::npos) << text;
  EXPECT_NE(PdfInfo(pdf).find("684 x 297 pts"), std::string::npos) << PdfInfo(pdf);
}

// A job that prnview cannot print stops with prnview's own word as the
// queue's message, where CUPS shows it.
TEST_F(CupsE2eTest, JobWithAWrongKindStopsWithPrnviewsMessage) {
  std::string printer_file = VemtalListing(work_);
  DetachedRun sent = RunWithoutTerminal(
      {"lp", "-d", kPdfQueue, "-o", "prnview-kind=laser", printer_file}, scheduler_.Env());
  ASSERT_EQ(sent.exit_code, 0) << sent.errors;
  std::string state;
  bool told = Eventually([&] {
    state = RunWithoutTerminal({"lpstat", "-l", "-p", kPdfQueue}, scheduler_.Env()).output;
    return state.find("unknown printer kind 'laser'") != std::string::npos;
  });
  EXPECT_TRUE(told) << state << scheduler_.Log();
  EXPECT_EQ(ReadFileBytes(scheduler_.PdfFile()), "");
}

// The filter run as CUPS runs it: the job's words and options, the stream
// on standard input or in the file that the last word names, the PDF on
// standard output and CUPS's message lines on standard error.
TEST(CupsFilterByHandTest, RunAsCupsRunsIt) {
  ScratchDir work;
  std::string printer_file = VemtalListing(work);
  std::string expected_pdf = work.Path("expected.pdf");
  ASSERT_EQ(RunWithoutTerminal({ProgramPath("prnview"), "--paper", "a4", "-o", expected_pdf,
                                printer_file})
                .exit_code,
            0);
  const std::string filter = PRNVIEW_CUPS_FILTER;

  DetachedRun piped = RunWithoutTerminal(
      {filter, "12", "me", "listing", "1", "job-name='a listing' prnview-paper=a4"}, {},
      printer_file);
  EXPECT_EQ(piped.exit_code, 0) << piped.errors;
  EXPECT_EQ(piped.errors.rfind("DEBUG: ", 0), 0u) << piped.errors;
  EXPECT_EQ(piped.errors.find("ERROR: "), std::string::npos) << piped.errors;
  EXPECT_EQ(PdfText(work.MakeFile("piped.pdf", piped.output)), PdfText(expected_pdf));

  DetachedRun filed =
      RunWithoutTerminal({filter, "12", "me", "listing", "1", "media=Env10", printer_file});
  EXPECT_EQ(filed.exit_code, 0) << filed.errors;
  std::string filed_pdf = work.MakeFile("filed.pdf", filed.output);
  EXPECT_NE(PdfText(filed_pdf).find("TOTALS"), std::string::npos);
  EXPECT_NE(PdfInfo(filed_pdf).find("684 x 297 pts"), std::string::npos) << PdfInfo(filed_pdf);

  const struct {
    std::vector<std::string> argv;
    std::string message;
  } failures[] = {
      {{filter, "12", "me", "t", "1", "prnview-kind=laser", printer_file},
       "\nERROR: prnview: unknown printer kind 'laser'"},
      {{filter, "12", "me", "t", "1", "", work.Path("missing.prn")}, "\nERROR: prnview: "},
      {{filter, "12", "me"}, "ERROR: Usage: prnviewtopdf job-id user title copies options [file]\n"},
  };
  for (const auto& c : failures) {
    DetachedRun failed = RunWithoutTerminal(c.argv);
    EXPECT_EQ(failed.exit_code, 1) << failed.errors;
    EXPECT_NE(failed.errors.find(c.message), std::string::npos) << failed.errors;
    EXPECT_EQ(failed.output, "");
  }
}

// The size of each page of a PDF, as pdfinfo gives it: "595.276 x 841.89
// pts (A4)".
std::vector<std::string> PageSizes(const std::string& pdf) {
  DetachedRun info = RunWithoutTerminal({"pdfinfo", "-f", "1", "-l", "1000", pdf});
  EXPECT_EQ(info.exit_code, 0) << info.errors;
  std::vector<std::string> sizes;
  std::regex line("Page +[0-9]+ size: +([^\n]*)");
  for (std::sregex_iterator at(info.output.begin(), info.output.end(), line), end; at != end; ++at)
    sizes.push_back((*at)[1]);
  return sizes;
}

// A word of a PDF page where pdftotext finds it: points from the page's
// top left corner.
struct WordBox {
  double left, top, right, bottom;
  std::string text;
};

std::vector<WordBox> WordBoxes(const std::string& pdf, int page) {
  std::string p = std::to_string(page);
  DetachedRun boxes = RunWithoutTerminal({"pdftotext", "-bbox", "-f", p, "-l", p, pdf, "-"});
  EXPECT_EQ(boxes.exit_code, 0) << boxes.errors;
  std::vector<WordBox> words;
  std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
      "([^<]*)</word>");
  for (std::sregex_iterator at(boxes.output.begin(), boxes.output.end(), word), end; at != end;
       ++at)
    words.push_back({std::stod((*at)[1]), std::stod((*at)[2]), std::stod((*at)[3]),
                     std::stod((*at)[4]), (*at)[5]});
  return words;
}

// Whether `value` is a whole number of `step`s, to a hundredth of a point.
bool Multiple(double value, double step) {
  double steps = value / step;
  return std::abs(steps - std::round(steps)) * step < 0.01;
}

// The first page of a listing's PDF is at true size, inside `printable`
// (points from the top left corner): every word starts a whole number of
// 7.2-point columns from the leftmost, is 7.2 points to the character,
// and stands inside.
void ExpectTrueSizeInside(const std::string& pdf, const WordBox& printable) {
  std::vector<WordBox> words = WordBoxes(pdf, 1);
  ASSERT_GT(words.size(), 10u);
  double leftmost = words[0].left;
  for (const WordBox& word : words) leftmost = std::min(leftmost, word.left);
  for (const WordBox& word : words) {
    EXPECT_TRUE(Multiple(word.left - leftmost, 7.2)) << word.text << " at " << word.left;
    EXPECT_NEAR(word.right - word.left, 7.2 * word.text.size(), 0.01) << word.text;
    EXPECT_TRUE(word.left >= printable.left && word.top >= printable.top &&
                word.right <= printable.right && word.bottom <= printable.bottom)
        << word.text << " at " << word.left << "," << word.top << " - " << word.right << ","
        << word.bottom;
  }
}

// The filter run as CUPS runs it on a queue whose PPD's default paper is
// A4 or Letter, the job naming none: the pages are the queue's paper, at
// true size (10 characters to the inch), so that nothing later in the
// chain scales them, and every word stands inside the PPD's printable
// area (a quarter inch at the sides, half an inch at top and bottom).
TEST(CupsFilterByHandTest, TheQueuesPaperIsThePages) {
  ScratchDir work;
  std::string printer_file = VemtalListing(work);
  const struct {
    std::string size;
    std::string pdfinfo_size;
    WordBox printable;
  } cases[] = {
      {"A4", "595.276 x 841.89 pts (A4)", {18, 36, 577, 806, ""}},
      {"Letter", "612 x 792 pts (letter)", {18, 36, 594, 756, ""}},
  };
  for (const auto& c : cases) {
    std::string ppd = work.MakeFile(c.size + ".ppd", PdfPrinterPpd(c.size));
    DetachedRun run =
        RunWithoutTerminal({PRNVIEW_CUPS_FILTER, "12", "me", "listing", "1", "", printer_file},
                           {{"PPD", ppd}});
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(run.errors.find("ERROR: "), std::string::npos) << run.errors;
    std::string pdf = work.MakeFile(c.size + ".pdf", run.output);
    std::vector<std::string> sizes = PageSizes(pdf);
    ASSERT_FALSE(sizes.empty()) << c.size;
    for (const std::string& size : sizes) EXPECT_EQ(size, c.pdfinfo_size);
    EXPECT_NE(Words(PdfText(pdf)).find("TOTALS Files: 2 Size: 3010"), std::string::npos);
    ExpectTrueSizeInside(pdf, c.printable);
  }
}

// SIGTERM is how CUPS cancels a job: the filter ends without an error
// line, saying that the job was cancelled.
TEST(CupsFilterByHandTest, ACancelledFilterTellsNoError) {
  ScratchDir work;
  std::string printer_file = VemtalListing(work);
  std::string errors = work.Path("errors");
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  pid_t filter = fork();
  if (filter == 0) {
    int out = open("/dev/null", O_WRONLY);
    int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || dup2(input[0], 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
      _exit(126);
    close(input[1]);
    execl(PRNVIEW_CUPS_FILTER, PRNVIEW_CUPS_FILTER, "12", "me", "listing", "1", "",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  // Half the stream, and the filter waits for the rest.
  std::string stream = ReadFileBytes(printer_file);
  std::string half = stream.substr(0, stream.size() / 2);
  EXPECT_EQ(write(input[1], half.data(), half.size()), static_cast<ssize_t>(half.size()));
  // Its first line comes once the job is read: the run has begun.
  EXPECT_TRUE(Eventually([&] { return ReadFileBytes(errors).find('\n') != std::string::npos; }));
  kill(filter, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(filter, &status, 0), filter);
  close(input[1]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  std::string told = ReadFileBytes(errors);
  EXPECT_EQ(told.find("ERROR:"), std::string::npos) << told;
  EXPECT_NE(told.find("INFO: the job was cancelled\n"), std::string::npos) << told;
}

// A queue on an A4 printer, the job naming no paper: A4 pages at true
// size, inside the printer's printable area.
TEST_F(CupsE2eTest, VemtalsListingComesOutOfAnA4QueueOnA4) {
  VemtalListing(work_);
  ListThrough(kA4Queue);
  std::string pdf = PrintedPdf(kA4Queue, scheduler_.A4File(), "a4.pdf");
  ASSERT_FALSE(pdf.empty());
  EXPECT_NE(Words(PdfText(pdf)).find("TOTALS Files: 2 Size: 3010"), std::string::npos);
  std::vector<std::string> sizes = PageSizes(pdf);
  ASSERT_FALSE(sizes.empty());
  for (const std::string& size : sizes) EXPECT_EQ(size, "595.276 x 841.89 pts (A4)");
  ExpectTrueSizeInside(pdf, {18, 36, 577, 806, ""});
}

// Two envelopes of one holbur session, the job's media an envelope, on
// the A4 queue: the job's media beats the queue's paper, and the pages are
// envelopes, holding both addresses.
TEST_F(CupsE2eTest, TwoEnvelopesComeOutOfAPdfQueueAsEnvelopes) {
  HolburRun(std::string("|lp -d ") + kA4Queue + " -o media=Env10", scheduler_.Env(), work_,
            {"J. Smith\r\r1 Main Street\rTown\r", "A. Jones\r\r2 High Road\rCity\r"});
  std::string pdf = PrintedPdf(kA4Queue, scheduler_.A4File(), "envelopes.pdf");
  ASSERT_FALSE(pdf.empty());
  std::string text = PdfText(pdf);
  for (const char* line : {"J. Smith", "1 Main Street", "A. Jones", "2 High Road"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
  std::vector<std::string> sizes = PageSizes(pdf);
  ASSERT_EQ(sizes.size(), 2u) << "an envelope a page";
  for (const std::string& size : sizes) EXPECT_EQ(size, "684 x 297 pts");
  std::string first, second;
  for (const WordBox& word : WordBoxes(pdf, 1)) first += word.text + " ";
  for (const WordBox& word : WordBoxes(pdf, 2)) second += word.text + " ";
  EXPECT_EQ(first, "J. Smith 1 Main Street Town ");
  EXPECT_EQ(second, "A. Jones 2 High Road City ");
}

// `count` labels of tiskan on a file printer, six lines an inch apart:
// "LABEL n" and a second line; the printer file.
std::string TiskanLabels(const ScratchDir& dir, int count) {
  PtySession::Options options;
  options.argv = {ProgramPath("tiskan")};
  options.env["LPT1"] = dir.Path("labels.prn");
  options.unset_env = {"LPT2", "NO_COLOR"};
  options.cwd = dir.Root();
  PtySession pty(options);
  EXPECT_TRUE(pty.WaitForInput());
  pty.Type("  ");
  EXPECT_TRUE(pty.WaitForInput());
  pty.Type("  6");  // defaults, then 6 lines per inch
  for (int label = 1; label <= count; ++label) {
    EXPECT_TRUE(pty.WaitForInput());
    pty.Type("LABEL " + std::to_string(label) + "\rSECOND LINE\r\r\r\r\r");
  }
  EXPECT_TRUE(pty.WaitForInput());
  pty.Type("\x1b");
  EXPECT_EQ(pty.WaitForExit(), 0);
  return dir.Path("labels.prn");
}

// Labels through the filter onto a sheet of labels that a job names: 12
// labels fill one Letter sheet of 2 x 10, in order.
TEST(CupsFilterByHandTest, LabelsGoOntoTheJobsSheetOfLabels) {
  ScratchDir work;
  std::string labels = TiskanLabels(work, 12);
  std::string ppd = work.MakeFile("a4.ppd", PdfPrinterPpd("A4"));
  DetachedRun run = RunWithoutTerminal(
      {PRNVIEW_CUPS_FILTER, "12", "me", "labels", "1", "prnview-label-sheet=letter-2x10", labels},
      {{"PPD", ppd}});
  EXPECT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_EQ(run.errors.find("ERROR: "), std::string::npos) << run.errors;
  std::string pdf = work.MakeFile("labels.pdf", run.output);
  EXPECT_EQ(PageSizes(pdf), std::vector<std::string>{"612 x 792 pts (letter)"});
  std::string numbers;
  std::vector<WordBox> words = WordBoxes(pdf, 1);
  for (std::size_t i = 0; i + 1 < words.size(); ++i)
    if (words[i].text == "LABEL") numbers += words[i + 1].text + " ";
  EXPECT_EQ(numbers, "1 2 3 4 5 6 7 8 9 10 11 12 ");
}

}  // namespace
