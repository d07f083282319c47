/*
 * Runs the whole command through RunPrnview on a FakeToolHost, which stands in for the files, the
 * standard streams and the pager, and which a test sets up to fail at a chosen point. A test fills
 * in the host, calls RunOn once, then compares the exit code, the text on standard error and what
 * the host holds afterwards. Most tests are tables whose rows each get a fresh host, so nothing
 * carries over from one row to the next. The codes expected are 0 for success, 1 for a run that
 * fails and 2 for a command line that is refused.
 */
#include "programs/prnview/prnview.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/testing/fake_tool_host.h"
#include "programs/prnview/page_writers.h"

namespace {

// Handed to RunPrnview as its version text, and expected back byte for byte from --version.
constexpr char kVersion[] = "prnview (suite) 1.0\n";
// Three pages of text, read as an Epson FX's.
constexpr char kThreePages[] = "One\r\n\fTwo\r\n\fThree\r\n";

// What a run gives back directly; its files, standard output and pager text are read from the
// host.
struct Ran {
  int code;
  std::string errors;
};

// The arguments are taken by value because the printer kind is put in front of them: {"in.prn"}
// runs as --kind epson in.prn. The host is taken by reference, so the caller can look at it after
// the run. The errors returned are all that the host has gathered, so a second run on one host
// would show the first run's messages too.
Ran RunOn(FakeToolHost& host, std::vector<std::string> args) {
  args.insert(args.begin(), {"--kind", "epson"});
  int code = RunPrnview(host, args, kVersion);
  return {code, host.errors.str()};
}

// Looks for the header at the very start and the end marker anywhere after it. A PDF cut short
// before its marker fails this, but the structure in between is not checked.
bool IsWholePdf(const std::string& bytes) {
  return bytes.starts_with("%PDF-") && bytes.find("%%EOF") != std::string::npos;
}

// A run that fails leaves the files that were there byte for byte, and
// makes none, whatever the output and wherever the failure.
TEST(PrnviewRunTest, AFailedRunLeavesEveryFileAsItWas) {
  // keep.pdf and keep-1.png are names that the runs below would replace, and keep.png is the name
  // given to -o when the pages get numbers. keep-2.png is left out, so one left behind by a failed
  // run shows as an extra file.
  const std::map<std::string, std::string> before = {
      {"keep.pdf", "old pdf"}, {"keep-1.png", "old page 1"}, {"keep.png", "old png"}};
  // The rows fail at different stages: options, opening, reading, choosing pages, creating,
  // writing and the final rename. The read failure is set at 12, the length of the first two pages
  // of kThreePages at six bytes each, so it comes with part of the stream already read. For -p 2-7
  // the message names page 7, the end of the range, and not page 4, the first one lacking.
  const struct {
    const char* what;
    std::vector<std::string> args;
    // Null where the arguments alone make the run fail. As a plain function pointer it takes only
    // lambdas that capture nothing.
    void (*arrange)(FakeToolHost&);
    int code;
    const char* message;
  } cases[] = {
      {"a page the stream lacks, PDF", {"-p", "7", "-o", "keep.pdf", "in.prn"}, nullptr, 1,
       "prnview: there is no page 7; the stream printed 3 pages\n"},
      {"a page the stream lacks, PNG", {"-p", "2-7", "-o", "keep.png", "in.prn"}, nullptr, 1,
       "prnview: there is no page 7; the stream printed 3 pages\n"},
      {"an input that cannot be opened", {"-o", "keep.pdf", "locked.prn"},
       [](FakeToolHost& h) { h.unreadable["locked.prn"] = "Permission denied"; }, 1,
       "prnview: cannot open locked.prn: Permission denied\n"},
      {"an input whose read fails", {"-o", "keep.png", "in.prn"},
       [](FakeToolHost& h) { h.input_fails_after = 12; }, 1,
       "prnview: reading in.prn: Input/output error\n"},
      {"a bad option", {"-o", "keep.pdf", "--colour", "in.prn"}, nullptr, 2,
       "prnview: unknown option '--colour'\nTry 'prnview --help'.\n"},
      {"a full disk, PDF", {"-o", "keep.pdf", "in.prn"},
       [](FakeToolHost& h) { h.file_fails_after = 100; }, 1,
       "prnview: writing keep.pdf: No space left on device\n"},
      {"a full disk, PNG", {"-o", "keep.png", "in.prn"},
       [](FakeToolHost& h) { h.file_fails_after = 100; }, 1,
       "prnview: writing keep-1.png: No space left on device\n"},
      {"a file that cannot be made", {"-o", "keep.png", "in.prn"},
       [](FakeToolHost& h) { h.cannot_create["keep-2.png"] = "Permission denied"; }, 1,
       "prnview: cannot create keep-2.png: Permission denied\n"},
      {"the rename at the end", {"-o", "keep.pdf", "in.prn"},
       [](FakeToolHost& h) { h.commit_fails = "keep.pdf: Read-only file system"; }, 1,
       "prnview: cannot put the output in place: keep.pdf: Read-only file system\n"},
  };
  for (const auto& c : cases) {
    FakeToolHost host;
    host.inputs["in.prn"] = kThreePages;
    host.files = before;
    if (c.arrange) c.arrange(host);
    Ran ran = RunOn(host, c.args);
    EXPECT_EQ(ran.code, c.code) << c.what;
    EXPECT_EQ(ran.errors, c.message) << c.what;
    // Comparing the whole map catches a changed file, a lost one and a new one alike.
    EXPECT_EQ(host.files, before) << c.what;
    EXPECT_EQ(host.uncommitted_batches, 0) << c.what;
    EXPECT_EQ(host.standard_output.bytes, "") << c.what;
  }
}

TEST(PrnviewRunTest, WholeOutputsTakeTheirNamesAtTheEnd) {
  FakeToolHost host;
  host.inputs["in.prn"] = kThreePages;
  host.files["out.pdf"] = "old";
  // The count of pages is told only when standard error is a terminal; the second host leaves this
  // unset and expects silence.
  host.errors_are_terminal = true;
  Ran pdf = RunOn(host, {"-o", "out.pdf", "in.prn"});
  EXPECT_EQ(pdf.code, 0) << pdf.errors;
  EXPECT_TRUE(IsWholePdf(host.files["out.pdf"]));
  EXPECT_EQ(pdf.errors, "prnview: 3 pages written to out.pdf\n");

  FakeToolHost pictures;
  pictures.inputs["in.prn"] = kThreePages;
  Ran png = RunOn(pictures, {"-o", "dir/p.png", "-p", "1,3", "in.prn"});
  EXPECT_EQ(png.code, 0) << png.errors;
  EXPECT_EQ(png.errors, "") << "a pipe or a log is not told the pages";
  // An ASSERT, and before the lookups below, because operator[] on a map adds an empty entry for a
  // name that is not there and would change the count.
  ASSERT_EQ(pictures.files.size(), 2u);
  // Pages keep their number in the stream: choosing 1 and 3 gives p-1 and p-3, not p-1 and p-2.
  EXPECT_TRUE(pictures.files["dir/p-1.png"].starts_with("\x89PNG"));
  EXPECT_TRUE(pictures.files["dir/p-3.png"].starts_with("\x89PNG"));

  FakeToolHost one;
  one.inputs["in.prn"] = kThreePages;
  one.errors_are_terminal = true;
  // A single chosen page takes the name given to -o as it stands, without a number, and the
  // message says "page" and not "pages".
  Ran single = RunOn(one, {"-o", "page.png", "-p", "2", "in.prn"});
  EXPECT_EQ(single.code, 0) << single.errors;
  EXPECT_EQ(single.errors, "prnview: 1 page written to page.png\n");
  EXPECT_EQ(one.files.count("page.png"), 1u);
}

// An output that is the input file, under its own name, another name
// (a hard link) or the name of a page, or standard output opened on it
// (">> in.prn"), is refused before anything is written: the input stays
// byte for byte.
TEST(PrnviewRunTest, TheInputIsNeverItsOutput) {
  // Given to every name that stands for the input, so that a match is found by identity where the
  // names differ, as with link.pdf and in.prn.
  const FileIdentity input{7, 42, true};
  // In the row for a page's name, three pages under o.png would be o-1.png, o-2.png and o-3.png,
  // and the second is the input. The refusal has to come before o-1.png is made, or the comparison
  // of files fails.
  const struct {
    const char* what;
    std::vector<std::string> args;
    const char* input_path;
    const char* same_file;  // another name of the input, or nullptr
    bool output_is_input;   // standard output is opened on it
    const char* message;
  } cases[] = {
      {"-o names the input", {"-o", "in.prn", "--format", "pdf", "in.prn"}, "in.prn", nullptr,
       false, "prnview: cannot create in.prn: it is the input file\n"},
      {"-o names a hard link of it", {"-o", "link.pdf", "in.prn"}, "in.prn", "link.pdf", false,
       "prnview: cannot create link.pdf: it is the input file\n"},
      {"a page's name is the input", {"-o", "o.png", "o-2.png"}, "o-2.png", nullptr, false,
       "prnview: cannot create o-2.png: it is the input file\n"},
      {"text into the input", {"--format", "text", "in.prn"}, "in.prn", nullptr, true,
       "prnview: standard output is the input file, in.prn\n"},
      {"a PDF into the input", {"-o", "-", "in.prn"}, "in.prn", nullptr, true,
       "prnview: standard output is the input file, in.prn\n"},
      {"standard input and output one file", {"-o", "-"}, "", nullptr, true,
       "prnview: standard output is the input file\n"},
  };
  for (const auto& c : cases) {
    FakeToolHost host;
    host.inputs[c.input_path] = kThreePages;
    host.identities[c.input_path] = input;
    // The input is entered among the files too, so that overwriting it would show. Standard input
    // has no name there.
    if (*c.input_path) host.files[c.input_path] = kThreePages;
    if (c.same_file) {
      host.files[c.same_file] = kThreePages;
      host.identities[c.same_file] = input;
    }
    if (c.output_is_input) host.output_identity = input;
    // Taken after the row's set-up, so that it holds the input and its other name.
    std::map<std::string, std::string> before = host.files;
    Ran ran = RunOn(host, c.args);
    EXPECT_EQ(ran.code, 1) << c.what;
    EXPECT_EQ(ran.errors, c.message) << c.what;
    EXPECT_EQ(host.files, before) << c.what;
    EXPECT_EQ(host.standard_output.bytes, "") << c.what;
    EXPECT_EQ(host.uncommitted_batches, 0) << c.what;
  }
  // Another file of the same name elsewhere is no hindrance.
  FakeToolHost other;
  other.inputs["in.prn"] = kThreePages;
  other.identities["in.prn"] = input;
  other.files["in.prn"] = kThreePages;
  // Differs from the input's identity in one number, which is enough to make it another file, so
  // the run must go through.
  other.output_identity = {7, 43, true};
  EXPECT_EQ(RunOn(other, {"-o", "-", "in.prn"}).code, 0);
  EXPECT_TRUE(IsWholePdf(other.standard_output.bytes));
}

// A PNG run's numbered pages are the run's own: those of an earlier,
// longer run go when the new ones take their names, and nothing else
// does: other names, the input, and every page when the run fails.
TEST(PrnviewRunTest, APngRunLeavesNoPageOfAnEarlierRun) {
  std::map<std::string, std::string> before;
  // Ten old pages, so that a number of two digits has to be cleared away as well.
  for (int page = 1; page <= 10; ++page) before["o-" + std::to_string(page) + ".png"] = "old";
  // Near misses of the pattern o-N.png: no number, a leading zero, a letter, something after the
  // ending, another stem, another directory, another ending and an empty number. Each must outlive
  // every run, except o.png where it is itself the output.
  const std::vector<std::string> others = {"o.png",      "o-03.png",    "o-x.png",  "o-5.png.bak",
                                           "other-5.png", "sub/o-5.png", "o-5.pdf", "o-.png"};
  for (const std::string& name : others) before[name] = "other";
  const struct {
    const char* what;
    std::vector<std::string> args;
    int code;
    std::vector<std::string> new_pages;
    std::vector<std::string> gone;
  } cases[] = {
      {"three pages after ten",
       {"-o", "o.png", "in.prn"},
       0,
       {"o-1.png", "o-2.png", "o-3.png"},
       {"o-4.png", "o-5.png", "o-6.png", "o-7.png", "o-8.png", "o-9.png", "o-10.png"}},
      {"chosen pages",
       {"-o", "o.png", "-p", "1,3", "in.prn"},
       0,
       {"o-1.png", "o-3.png"},
       {"o-2.png", "o-4.png", "o-5.png", "o-6.png", "o-7.png", "o-8.png", "o-9.png", "o-10.png"}},
      {"one page chosen is o.png alone", {"-o", "o.png", "-p", "2", "in.prn"}, 0, {"o.png"}, {}},
      {"a failed run", {"-o", "o.png", "-p", "1-9", "in.prn"}, 1, {}, {}},
  };
  for (const auto& c : cases) {
    FakeToolHost host;
    host.inputs["in.prn"] = kThreePages;
    host.files = before;
    Ran ran = RunOn(host, c.args);
    EXPECT_EQ(ran.code, c.code) << c.what << ran.errors;
    // Starts from the old files, drops those that should go and takes over the new pages. The new
    // pages' bytes come from the run itself, so they are checked only for the PNG signature, while
    // every other file must match exactly.
    std::map<std::string, std::string> expected = before;
    for (const std::string& gone : c.gone) expected.erase(gone);
    for (const std::string& page : c.new_pages) {
      EXPECT_TRUE(host.files[page].starts_with("\x89PNG")) << c.what << " " << page;
      expected[page] = host.files[page];
    }
    EXPECT_EQ(host.files, expected) << c.what;
  }
  // The input itself, named like a page of the output, is never removed.
  FakeToolHost host;
  host.inputs["o-7.png"] = kThreePages;
  host.identities["o-7.png"] = {7, 42, true};
  host.files = before;
  // Must follow the copy of the old files, which would otherwise put "old" back under this name.
  host.files["o-7.png"] = kThreePages;
  host.identities["o-7.png"] = {7, 42, true};
  EXPECT_EQ(RunOn(host, {"-o", "o.png", "o-7.png"}).code, 0);
  EXPECT_EQ(host.files["o-7.png"], kThreePages);
  // Shows that the earlier pages were in fact cleared, so o-7.png stayed because it is the input
  // and not because nothing was removed.
  EXPECT_EQ(host.files.count("o-8.png"), 0u);
}

TEST(PrnviewRunTest, StandardOutputTakesPdfPngAndText) {
  const struct {
    std::vector<std::string> args;
    // The first byte also tells the text rows apart: U+2500 is E2 94 80 in UTF-8, and a row
    // starting with E2 expects no word on standard error about pages written.
    const char* starts;
  } cases[] = {
      {{"-o", "-", "in.prn"}, "%PDF-"},
      {{"--format", "pdf", "in.prn"}, "%PDF-"},
      {{"-o", "-", "-f", "png", "-p", "3", "in.prn"}, "\x89PNG"},
      {{"in.prn"}, "\u2500\u2500\u2500 page 1 "},
      {{"-o", "-", "--format=text", "in.prn"}, "\u2500\u2500\u2500 page 1 "},
  };
  for (const auto& c : cases) {
    FakeToolHost host;
    host.inputs["in.prn"] = kThreePages;
    host.errors_are_terminal = true;
    Ran ran = RunOn(host, c.args);
    EXPECT_EQ(ran.code, 0) << c.args[1] << ran.errors;
    EXPECT_TRUE(host.standard_output.bytes.starts_with(c.starts)) << c.args[1];
    EXPECT_TRUE(host.files.empty());
    // Pages on standard output are told only when they are not the text
    // that the person reads there.
    EXPECT_EQ(ran.errors.find("written to standard output") != std::string::npos,
              c.starts[0] != '\xe2')
        << c.args[1] << ran.errors;
  }
}

// A PDF or a picture is not written to a terminal, as a usage error;
// text is, and a file named by -o is written wherever standard output is.
TEST(PrnviewRunTest, BinaryPagesAreNotWrittenToATerminal) {
  const struct {
    std::vector<std::string> args;
    int code;
    // Compared as the beginning of standard error, so only the first row spells out the advice and
    // the help line that follow.
    const char* errors;
  } cases[] = {
      {{"--format", "pdf", "in.prn"}, 2,
       "prnview: a PDF is not written to a terminal: give -o FILE, or send standard output to "
       "a file or a pipe\nTry 'prnview --help'.\n"},
      {{"-o", "-", "in.prn"}, 2, "prnview: a PDF is not written to a terminal"},
      {{"-o", "-", "-f", "png", "-p", "3", "in.prn"}, 2,
       "prnview: a PNG picture is not written to a terminal"},
      {{"in.prn"}, 0, ""},
      {{"-o", "out.pdf", "in.prn"}, 0, ""},
  };
  for (const auto& c : cases) {
    FakeToolHost host;
    host.inputs["in.prn"] = kThreePages;
    host.output_is_terminal = true;
    Ran ran = RunOn(host, c.args);
    EXPECT_EQ(ran.code, c.code) << c.args[1] << ran.errors;
    EXPECT_TRUE(ran.errors.starts_with(c.errors)) << c.args[1] << ran.errors;
    // Holds for the text row too, since text for a terminal goes to the pager.
    EXPECT_EQ(host.standard_output.bytes, "") << c.args[1];
    EXPECT_EQ(host.files.size(), c.code == 0 && c.args[0] == "-o" ? 1u : 0u) << c.args[1];
  }
}

TEST(PrnviewRunTest, AFailedWriteToStandardOutputIsAnError) {
  const struct {
    std::vector<std::string> args;
    // How much standard output accepts before it fails: 10 and 500 stop the pages partway, 0
    // refuses the first byte.
    std::size_t room;
  } cases[] = {
      {{"in.prn"}, 10},
      {{"-o", "-", "in.prn"}, 500},
      {{"--help"}, 0},
      {{"--version"}, 0},
  };
  for (const auto& c : cases) {
    FakeToolHost host;
    host.inputs["in.prn"] = kThreePages;
    host.standard_output.fail_after = c.room;
    Ran ran = RunOn(host, c.args);
    EXPECT_EQ(ran.code, 1) << c.args[0];
    EXPECT_NE(ran.errors.find("prnview: writing standard output: No space left on device\n"),
              std::string::npos)
        << c.args[0] << ": " << ran.errors;
  }
  // The same option with nothing failing, to show that the errors above come from the write alone.
  FakeToolHost fine;
  EXPECT_EQ(RunOn(fine, {"--version"}).code, 0);
  EXPECT_EQ(fine.standard_output.bytes, kVersion);
}

TEST(PrnviewRunTest, TextOnATerminalGoesThroughThePager) {
  FakeToolHost host;
  // The literal is split because a hex escape takes every hex digit after it: unsplit, the E and
  // the B of "EBold" would be read as part of the escape. ESC E is the printer's emphasized print,
  // expected below as the terminal's bold.
  host.inputs["in.prn"] = std::string("\x1b" "EBold\r\n");
  host.output_is_terminal = true;
  Ran ran = RunOn(host, {"in.prn"});
  EXPECT_EQ(ran.code, 0);
  EXPECT_FALSE(host.pager_open) << "the pager is waited for before the end";
  EXPECT_NE(host.pager.bytes.find("\x1b[1mBold\x1b[22m"), std::string::npos) << host.pager.bytes;
  EXPECT_EQ(host.standard_output.bytes, "");
  // A pager that the user quits early is no failure.
  FakeToolHost quit;
  quit.inputs["in.prn"] = kThreePages;
  quit.output_is_terminal = true;
  // The same kind of failure on standard output gives code 1 in the test above; from the pager it
  // must give 0 and no message.
  quit.pager.fail_after = 5;
  quit.pager.reason = "Broken pipe";
  EXPECT_EQ(RunOn(quit, {"in.prn"}).code, 0);
  EXPECT_EQ(quit.errors.str(), "");
  // Without a pager the text goes to the terminal itself.
  FakeToolHost none;
  none.inputs["in.prn"] = kThreePages;
  none.output_is_terminal = true;
  none.pager_starts = false;
  EXPECT_EQ(RunOn(none, {"in.prn"}).code, 0);
  // "Three" stands on the last page, so finding it shows that the text got as far as that page.
  EXPECT_NE(none.standard_output.bytes.find("Three"), std::string::npos);
}

// Standard input: a terminal is no printer stream; a pipe is a printer's,
// whose Ctrl-C belongs to the program that prints into it.
TEST(PrnviewRunTest, StandardInputAsTerminalPipeOrFile) {
  FakeToolHost terminal;
  terminal.input_is_terminal = true;
  Ran refused = RunOn(terminal, {"-o", "x.pdf"});
  EXPECT_EQ(refused.code, 2);
  EXPECT_EQ(refused.errors,
            "prnview: no printer file, and standard input is a terminal\n"
            "Try 'prnview --help'.\n");
  EXPECT_TRUE(terminal.files.empty());

  const struct {
    bool pipe;
    std::vector<std::string> args;
    // True only when the pipe is what the run reads: with in.prn named, Ctrl-C keeps its effect
    // although standard input is a pipe.
    bool ignored;
  } cases[] = {
      {true, {"-o", "x.pdf"}, true},
      {true, {"-o", "x.pdf", "-"}, true},
      {false, {"-o", "x.pdf"}, false},            // a file or a device
      {true, {"-o", "x.pdf", "in.prn"}, false},   // the input is a file
  };
  for (const auto& c : cases) {
    FakeToolHost host;
    // Both inputs are there in every row, so a row succeeds whichever one its arguments select.
    host.inputs[""] = kThreePages;
    host.inputs["in.prn"] = kThreePages;
    host.input_is_pipe = c.pipe;
    EXPECT_EQ(RunOn(host, c.args).code, 0);
    EXPECT_EQ(host.interrupt_ignored, c.ignored) << c.pipe << " " << c.args.size();
    EXPECT_TRUE(IsWholePdf(host.files["x.pdf"]));
  }
}

TEST(PrnviewRunTest, NamesInMessagesCarryNoControlCharacters) {
  FakeToolHost host;
  // ESC ] 2 ; up to BEL sets the window title on many terminals. ESC and BEL each become a
  // question mark, and the printable rest stays, so the name can still be recognised.
  Ran ran = RunOn(host, {"x\x1b]2;PWNED\a.prn"});
  EXPECT_EQ(ran.code, 1);
  EXPECT_EQ(ran.errors, "prnview: cannot open x?]2;PWNED?.prn: No such file or directory\n");
  FakeToolHost option;
  Ran wrong = RunOn(option, {"--paper=\x1b[2J"});
  EXPECT_EQ(wrong.code, 2);
  EXPECT_EQ(wrong.errors.find('\x1b'), std::string::npos) << wrong.errors;
  FakeToolHost written;
  written.inputs["in.prn"] = kThreePages;
  written.file_fails_after = 0;
  // C3 A9 is a whole UTF-8 character and is kept, while 9B on its own is not valid UTF-8, and is a
  // control code in 8-bit sets, so it becomes a question mark.
  Ran failed = RunOn(written, {"-o", "caf\xc3\xa9\x9b.pdf", "in.prn"});
  EXPECT_EQ(failed.errors, "prnview: writing caf\xc3\xa9?.pdf: No space left on device\n");
}

// The number goes before the last dot of the file's own name: x.y.png becomes x.y-1.png, and the
// dot in the directory a.b is passed over, so the number goes at the end.
TEST(PrnviewRunTest, NumberedNames) {
  EXPECT_EQ(NumberedName("out.png", 3), "out-3.png");
  EXPECT_EQ(NumberedName("a.b/out", 12), "a.b/out-12");
  EXPECT_EQ(NumberedName("dir/x.y.png", 1), "dir/x.y-1.png");
}

}  // namespace
