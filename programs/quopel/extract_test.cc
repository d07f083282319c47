#include "programs/quopel/extract.h"

#include <gtest/gtest.h>

#include "platform/testing/piece_source.h"
#include "platform/testing/test_machine.h"

namespace {

// One source through ExtractHeadings on a fresh machine.
struct ExtractRun {
  TestMachine pc;
  ListSettings settings;
  PageCounters page;
  std::unique_ptr<PrinterChannel> printer = pc.printers.Open("LPT1");
  int64_t net = -1;

  ExtractRun() { page.LinesPerPage = 64; page.LinesOnPage = 4; }
  ExtractRun& Run(const std::string& source, bool trace = false) {
    TextFile file(MemoryByteSource(source), "SOURCE.PAS");
    net = ExtractHeadings(pc.machine, settings, file, *printer, page, trace);
    return *this;
  }
  std::string Printed() const { return pc.printers.Bytes(1); }
};

// The classification of a line's start, one row per way a line can begin.
TEST(ClassifyLine, EachStartAndWhatItChanges) {
  struct Case {
    std::string work_line;
    bool show_comments;
    ExtractState before, after;
    std::string work_after;
  } cases[] = {
      {"(* note", false, {}, {"*)", false, false, 0}, "(* note"},
      {"(* note", true, {}, {"*)", true, false, 0}, "(* note"},
      // A directive loses its "{$" for the rest of the line's tests.
      {"{$I-}", false, {}, {"}", false, false, 0}, "I-}"},
      {"{$I-}", true, {}, {"}", true, false, 0}, "I-}"},
      {"{$I-}{$R-}", true, {}, {"}", true, true, 0}, "I-}{$R-}"},
      // Inside a comment a second directive does not bring the count back.
      {"{$I-}{$R-}", false, {"*)", false, false, 3}, {"}", false, false, 3}, "I-}{$R-}"},
      {"{ note }", false, {}, {"}", false, false, 0}, "{ note }"},
      {"{ note }", true, {}, {"}", true, false, 0}, "{ note }"},
      // Without ShowComments a comment leaves a heading's printing on.
      {"{ note }", false, {")", true, true, 2}, {"}", true, false, 2}, "{ note }"},
      {"procedure Beep;", false, {}, {";", true, true, 0}, "procedure Beep;"},
      {"FUNCTION Max(A,", false, {}, {")", true, true, 0}, "FUNCTION Max(A,"},
      {"Procedures := 0;", false, {}, {";", true, true, 0}, "Procedures := 0;"},
      {"functional", false, {}, {";", true, true, 0}, "functional"},
      {"pRoCeDuRe X(Y)", false, {}, {")", true, true, 0}, "pRoCeDuRe X(Y)"},
      // A heading inside a comment does not bring the count back.
      {"procedure Old;", false, {"*)", false, false, 1}, {";", true, false, 1}, "procedure Old;"},
      {"func;", false, {}, {}, "func;"},
      // Each keyword letter in either case, and only that letter: "p" and
      // "P" differ by the bit 32 alone, as "0" and the blank, or "@" and
      // the back quote do.
      {"procedurE", false, {}, {";", true, true, 0}, "procedurE"},
      {"procedur", false, {}, {}, "procedur"},
      {"procedur\x05", false, {}, {}, "procedur\x05"},
      {"p\x12ocedure;", false, {}, {}, "p\x12ocedure;"},
      {"functio\x0e", false, {}, {}, "functio\x0e"},
      {"fUNCTIOn", false, {}, {";", true, true, 0}, "fUNCTIOn"},
      {"function\xe9", false, {}, {";", true, true, 0}, "function\xe9"},
      {"Function", false, {}, {";", true, true, 0}, "Function"},
      {"Procedure", false, {}, {";", true, true, 0}, "Procedure"},
      {"\tprocedure Tab;", false, {}, {}, "\tprocedure Tab;"},
      {"x := 1; { late }", false, {}, {}, "x := 1; { late }"},
      {"", true, {"}", false, true, 1}, {"}", false, true, 1}, ""},
  };
  for (const Case& c : cases) {
    ExtractState state = c.before;
    std::string_view work = c.work_line;
    ClassifyLine(work, c.show_comments, state);
    EXPECT_EQ(state.EndMark, c.after.EndMark) << c.work_line;
    EXPECT_EQ(state.PrintOn, c.after.PrintOn) << c.work_line;
    EXPECT_EQ(state.CountOn, c.after.CountOn) << c.work_line;
    EXPECT_EQ(work, c.work_after);
  }
}

TEST(EndsConstruct, HeadingsEndOnTheirMarkAndLastCharacter) {
  struct Case {
    std::string line;
    ExtractState before, after;
    bool empty_line;
  } cases[] = {
      {"procedure Beep;", {";", true, true, 1}, {";", false, true, 1}, false},
      {"procedure Beep; ", {";", true, true, 1}, {";", true, true, 1}, false},
      {"function Max(A,", {")", true, true, 1}, {")", true, true, 1}, false},
      {"  B: Integer): Integer;", {")", true, true, 1}, {")", false, true, 1}, false},
      {"procedure P(X); { note }", {")", true, true, 1}, {")", false, true, 1}, false},
      {"procedure P(X) forward", {")", true, true, 1}, {")", true, true, 1}, false},
      // A mark that the line lacks: the last character alone does nothing.
      {"begin;", {")", true, true, 1}, {")", true, true, 1}, false},
      {"closed *)", {"*)", true, false, 1}, {"*)", false, true, 1}, true},
      {"closed *)", {"*)", false, false, 1}, {"*)", false, true, 1}, false},
      {"still open", {"*)", true, false, 1}, {"*)", true, false, 1}, false},
      {"a } b", {"}", true, false, 1}, {"}", false, true, 1}, true},
      // A "*" that no ")" follows is not the mark; one that is the line's
      // last character neither.
      {"2 * 3 *) 4", {"*)", true, false, 1}, {"*)", false, true, 1}, true},
      {"(*)", {"*)", true, false, 1}, {"*)", false, true, 1}, true},
      {"2 * 3 *", {"*)", true, false, 1}, {"*)", true, false, 1}, false},
      {"2 ) 3 *", {"*)", true, false, 1}, {"*)", true, false, 1}, false},
      {")*)", {"*)", true, false, 1}, {"*)", false, true, 1}, true},
      {"*", {"*)", true, false, 1}, {"*)", true, false, 1}, false},
      {")", {"*)", true, false, 1}, {"*)", true, false, 1}, false},
      // Outside a construct the mark of the last one ends nothing new.
      {"a } b", {"}", false, true, 1}, {"}", false, true, 1}, false},
      {"x(1);", {")", false, true, 1}, {")", false, true, 1}, false},
      // Before the first construct nothing can end.
      {"x := 1;", {}, {}, false},
  };
  for (const Case& c : cases) {
    ExtractState state = c.before;
    EXPECT_EQ(EndsConstruct(c.line, state), c.empty_line) << c.line;
    EXPECT_EQ(state.EndMark, c.after.EndMark) << c.line;
    EXPECT_EQ(state.PrintOn, c.after.PrintOn) << c.line;
    EXPECT_EQ(state.CountOn, c.after.CountOn) << c.line;
  }
}

// Small sources, what they print and how many net lines they count.
TEST(ExtractHeadings, PrintedLinesAndNetCount) {
  struct Case {
    const char* name;
    std::string source;
    bool show_comments;
    std::string printed;
    int64_t net;
  } cases[] = {
      {"NothingToExtract", "program P;\r\nbegin\r\nend.\r\n", false, "", 3},
      {"OneLineHeadings", "procedure Beep;\r\nprocedure Draw(X, Y: Integer); forward;\r\n", false,
       "procedure Beep;\r\nprocedure Draw(X, Y: Integer); forward;\r\n", 2},
      {"SplitHeading", "function Max(A,\r\n  B: Integer): Integer;\r\nbegin\r\n", false,
       "function Max(A,\r\n  B: Integer): Integer;\r\n", 3},
      {"BlankAfterSemicolon", "procedure Open; \r\nvar I: Integer;\r\nbegin\r\n", false,
       "procedure Open; \r\nvar I: Integer;\r\n", 3},
      {"IndentedHeading", "   procedure In;\r\n\tprocedure Tab;\r\n", false, "   procedure In;\r\n", 2},
      {"BraceComment", "{ note }\r\nx;\r\n", false, "", 1},
      {"BraceCommentShown", "{ note }\r\nx;\r\n", true, "{ note }\r\n\r\n", 1},
      {"FiveLineComment", "(* 1\r\n2\r\n3\r\n4\r\n5 *)\r\nx;\r\n", false, "", 1},
      {"FiveLineCommentShown", "(* 1\r\n2\r\n3\r\n4\r\n5 *)\r\n", true, "(* 1\r\n2\r\n3\r\n4\r\n5 *)\r\n\r\n", 0},
      // An empty line is never counted nor printed, a line of blanks is.
      {"EmptyAndBlankLinesInAComment", "(* a\r\n\r\n   \r\n*)\r\n   \r\n", true,
       "(* a\r\n   \r\n*)\r\n\r\n", 1},
      {"BlankLineInAHeading", "function F(A,\r\n   \r\n  B): Integer;\r\n", false,
       "function F(A,\r\n   \r\n  B): Integer;\r\n", 3},
      {"Directives", "{$I-}\r\n{$R+,S-}\r\n{$I-}{$R-}\r\n", false, "", 1},
      {"DirectivesShown", "{$I-}\r\n{$I-}{$R-}\r\n", true, "{$I-}\r\n\r\n{$I-}{$R-}\r\n\r\n", 1},
      // The comment takes over the heading's end: the rest of the list is
      // lost.
      {"CommentInAParameterList", "procedure Scan(A: Integer;\r\n  { why }\r\n  B: Integer);\r\n", false,
       "procedure Scan(A: Integer;\r\n  { why }\r\n\r\n", 2},
      {"CommentAfterCode", "x := 1; { late\r\nstill late }\r\n", false, "", 2},
      {"ProceduresVariable", "Procedures := 0;\r\ny := 1;\r\n", false, "Procedures := 0;\r\n", 2},
      // The cut at 80 characters takes the final "}" that would end the
      // heading, so the next line is printed too.
      {"LongLineIsCut",
       "procedure L(A: Integer);" + std::string(60, ' ') + "{ end }\r\n  Dummy(1);\r\nx;\r\n", false,
       "procedure L(A: Integer);" + std::string(56, ' ') + "\r\n  Dummy(1);\r\n", 3},
      // A heading inside a comment ends the comment's mark: what follows is
      // counted again.
      {"HeadingInsideAComment", "(* old:\r\nprocedure Old;\r\nx;\r\n*)\r\n", false,
       "procedure Old;\r\n", 2},
      {"LineFeedsAndEndOfFile", "procedure A;\nx;\nprocedure B;\x1aprocedure C;\n", false,
       "procedure A;\r\nprocedure B;\r\n", 3},
  };
  for (const auto& c : cases) {
    ExtractRun run;
    run.settings.ShowComments = c.show_comments;
    run.Run(c.source);
    EXPECT_EQ(run.Printed(), c.printed) << c.name;
    EXPECT_EQ(run.net, c.net) << c.name;
  }
}

TEST(ExtractHeadings, MarginBeforeSourceLinesOnly) {
  ExtractRun run;
  run.settings.ShowComments = true;
  run.settings.LeftMargin = 5;
  run.Run("{ note }\r\n  procedure P;\r\n");
  EXPECT_EQ(run.Printed(), "     { note }\r\n\r\n       procedure P;\r\n");
}

TEST(ExtractHeadings, OneDotPerLineAndALineEnd) {
  ExtractRun run;
  run.Run("a\r\n\r\nb\r\n");
  EXPECT_EQ(run.pc.screen.display.Written(), "...\r\n");
  ExtractRun empty;
  empty.Run("");
  EXPECT_EQ(empty.pc.screen.display.Written(), "\r\n");
  EXPECT_EQ(empty.net, 0);
}

// The dots are given to the console in runs, yet every line read has its
// dot on the screen when a failure ends the run: a read that fails, or a
// file printer's write (which never waits, so that no run was shown
// before it) of the first page, full after 60 lines.
TEST(ExtractHeadings, EveryLineReadHasItsDotWhenAFailureEndsTheRun) {
  std::string lines;
  for (int i = 0; i < 100; ++i) lines += "procedure P;\n";
  class FileFailingToWrite : public PrinterChannel {
   public:
    void Write(std::string_view) override {
      RaiseRuntimeError(kDiskWriteError, "writing LPT1");
    }
    void Close() override {}
    FileIdentity Identity() const override { return {1, 2, true}; }
  };
  {
    ExtractRun run;
    TextFile file(std::make_unique<PieceSource>(lines, std::string::npos, true), "SOURCE.PAS");
    EXPECT_EQ(ExitCodeOf([&] {
                ExtractHeadings(run.pc.machine, run.settings, file, *run.printer, run.page, false);
              }),
              kDiskReadError);
    run.pc.machine.console.ShowHeld();  // as the failure's message does
    EXPECT_EQ(run.pc.screen.display.Written(), std::string(100, '.'));
    // The lines printed before the failure are on the printer, pages held
    // or not.
    ExtractRun whole;
    whole.Run(lines);
    EXPECT_EQ(run.Printed(), whole.Printed());
  }
  {
    ExtractRun run;
    TextFile file(MemoryByteSource(lines), "SOURCE.PAS");
    FileFailingToWrite printer;
    EXPECT_EQ(ExitCodeOf([&] {
                ExtractHeadings(run.pc.machine, run.settings, file, printer, run.page, false);
              }),
              kDiskWriteError);
    run.pc.machine.console.ShowHeld();
    EXPECT_EQ(run.pc.screen.display.Written(), std::string(60, '.'));
  }
}

// A printed line that fills the page ends it at once, also inside a
// heading; the empty line after a comment counts as well.
TEST(ExtractHeadings, PagesEndAsPrintedLinesFillThem) {
  ExtractRun run;
  run.page.LinesPerPage = 6;
  run.settings.ShowComments = true;
  run.Run("function F(A,\r\n  B,\r\n  C): Integer;\r\n{ a }\r\n{ b }\r\n");
  EXPECT_EQ(run.Printed(),
            "function F(A,\r\n  B,\r\n\f\r\n  C): Integer;\r\n{ a }\r\n\r\n{ b }\r\n\f\r\n\r\n");
  EXPECT_EQ(run.page.PageNumber, 3);
  EXPECT_EQ(run.page.LinesOnPage, 3);
}

// A count past 16 bits does not wrap.
TEST(ExtractHeadings, CountsPastSixteenBits) {
  std::string source;
  for (int i = 0; i < 40000; ++i) source += "x := x + 1;\n";
  ExtractRun run;
  run.Run(source);
  EXPECT_EQ(run.net, 40000);
}

// With the switch on, every line shows its work line and the state before
// and after it, and waits for Enter.
TEST(ExtractHeadings, TraceShowsEachLineAndWaits) {
  ExtractRun run;
  run.pc.keys().Type("\r\r\rskipped\r");
  run.Run("{$I-}\r\n\r\n  procedure P(X);\r\nend.\r\n", true);
  EXPECT_EQ(run.pc.keys().KeysLeft(), 0u);
  std::string rows;
  for (int row = 1; row <= 10; ++row) rows += run.pc.Row(row) + "|";
  EXPECT_EQ(rows,
            ".I-}|"
            "TEST (pre) - flag|print|count|tot: }|FALSE|FALSE|0|"
            "TEST (post) - flag|print|count|tot: }|FALSE|TRUE|0|"
            "|"  // the Enter typed
            ".TEST (post) - flag|print|count|tot: }|FALSE|TRUE|0|"
            "|"
            ".procedure P(X);|"
            "TEST (pre) - flag|print|count|tot: )|TRUE|TRUE|0|"
            "TEST (post) - flag|print|count|tot: )|FALSE|TRUE|1|"
            "|");
  EXPECT_EQ(run.Printed(), "  procedure P(X);\r\n");
  EXPECT_EQ(run.net, 2);
}

}  // namespace
