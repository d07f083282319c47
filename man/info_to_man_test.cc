/*
 * Checks how an information text becomes a roff man page, by comparing exact strings. Page makes a
 * page from one fixed set of facts and Between cuts a section out of it, so that an expectation
 * covers one section and not the whole page. Character escapes are checked directly through
 * RoffText, and refused texts by the reason InfoToMan gives.
 */
#include "man/info_to_man.h"

#include <gtest/gtest.h>

namespace {

// The name is in lower case here, while .TH and the first line of the information text have it as
// LISTER. The notes test sets its notes on a copy of these facts.
const ManPageFacts kFacts{"lister", "/usr/share/suite/Lister.Txt", "suite 2.0", "2026-01-31"};

std::string Page(const std::string& text) {
  DosResult<std::string> page = InfoToMan(text, kFacts);
  // A failure is recorded but does not stop the test: the value is returned all the same and the
  // caller's expectations run on it.
  EXPECT_TRUE(page.Ok()) << page.reason;
  return page.value;
}

// The page's text from the line `from` up to the line `to` (not included).
std::string Between(const std::string& page, const std::string& from,
                    const std::string& to) {
  std::size_t start = page.find(from + "\n");
  // Searching from the heading found skips an earlier `to`. With `from` missing, start is npos and
  // this search finds nothing either.
  std::size_t end = page.find(to + "\n", start);
  if (start == std::string::npos || end == std::string::npos) return "(not found)";
  return page.substr(start, end - start);
}

// A dot or apostrophe that begins a line would make it a roff request, so \& goes before it; the
// apostrophe is then escaped as well, giving \&\(aq.
TEST(RoffTextTest, CharactersRoffWouldChangeAreEscaped) {
  struct Case {
    const char* text;
    const char* roff;
  } cases[] = {
      {"plain text, (1) \"quoted\"", "plain text, (1) \"quoted\""},
      {"C:\\tmp", "C:\\etmp"},
      {"/S:D --help", "/S:D \\-\\-help"},
      {"vemtal '?'", "vemtal \\(aq?\\(aq"},
      {"`a` ^b ~c", "\\(gaa\\(ga \\(hab \\(tic"},
      {".\\x starts a request", "\\&.\\ex starts a request"},
      {"'also one", "\\&\\(aqalso one"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RoffText(c.text), c.roff) << c.text;
}

TEST(InfoToManTest, NameAndSynopsisComeFromTheFirstAndTheSyntaxLines) {
  std::string page = Page("LISTER - lists a dir\r\n\r\nSyntax:   lister [dir] [/options]\r\n");
  EXPECT_EQ(page.rfind(".\\\"", 0), 0u);  // a comment first: made, not written
  EXPECT_NE(page.find(".TH LISTER 1 \"2026-01-31\" \"suite 2.0\" \"Printing suite\"\n"),
            std::string::npos);
  EXPECT_EQ(Between(page, ".SH NAME", ".SH SYNOPSIS"),
            ".SH NAME\nlister \\- lists a dir\n");
  // The program name is set in bold and its arguments follow on their own line. The --help and
  // --version forms are added although the text names neither.
  EXPECT_EQ(Between(page, ".SH SYNOPSIS", ".SH DESCRIPTION"),
            ".SH SYNOPSIS\n.B lister\n[dir] [/options]\n.br\n"
            ".B lister \\-\\-help\n.br\n.B lister \\-\\-version\n");
  EXPECT_NE(page.find(".I /usr/share/suite/Lister.Txt\n"), std::string::npos);
  EXPECT_NE(page.find(".BR printsuite (7)\n"), std::string::npos);
}

// Notes are the page's alone: a NOTES section before SEE ALSO, as given,
// with a line end; without notes there is no such section.
TEST(InfoToManTest, NotesBecomeTheirOwnSectionBeforeSeeAlso) {
  const std::string text = "LISTER - lists a dir\n\nSyntax:   lister [dir]\n";
  struct Case {
    std::string notes;
    std::string section;
  } cases[] = {
      {".B a\nb\n", ".SH NOTES\n.B a\nb\n"},
      {"no line end", ".SH NOTES\nno line end\n"},
      {"", "(not found)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notes);
    ManPageFacts facts = kFacts;
    facts.notes = c.notes;
    DosResult<std::string> made = InfoToMan(text, facts);
    ASSERT_TRUE(made.Ok()) << made.reason;
    const std::string& page = made.value;
    EXPECT_EQ(Between(page, ".SH NOTES", ".SH \"SEE ALSO\""), c.section);
    // Between gives "(not found)" also when the sections stand in the wrong order, so the whole
    // page is searched for the word too.
    EXPECT_EQ(page.find("NOTES") == std::string::npos, c.notes.empty());
  }
}

TEST(InfoToManTest, ParagraphsAreFilledAndIndentedBlocksKeepTheirLayout) {
  const std::string wide(70, 'w');  // with an indent of 4, 3 columns too wide
  std::string page = Page(
      "LISTER - lists\n"
      "\n"
      "Syntax:   lister [dir]\n"
      "\n"
      "First paragraph, line one\n"
      "and line two.\n"
      "  dir   the directory\n"
      "        to list\n"
      "After the block.\n"
      "\n"
      "    " + wide + "\n"
      "      two more\n"
      "\n\n"
      "Last.\n");
  // Two blank lines in a row give one .PP, and a block with no blank line before it gets none. The
  // wide block loses three blanks from each line, 4 to 1 and 6 to 3, so its second line still
  // stands two columns further in; the narrow block keeps its indents of 2 and 8.
  EXPECT_EQ(Between(page, ".SH DESCRIPTION", ".SH \"HELP AND VERSION\""),
            ".SH DESCRIPTION\n"
            "Syntax:   lister [dir]\n"
            ".PP\nFirst paragraph, line one\nand line two.\n"
            ".nf\n  dir   the directory\n        to list\n.fi\n"
            "After the block.\n"
            ".PP\n.nf\n " + wide + "\n   two more\n.fi\n"
            ".PP\nLast.\n");
}

TEST(InfoToManTest, LineEndsOfEitherKindAndTheEndOfFileByte) {
  // The hex escape ends before the h, which is no hex digit, so the byte is 1A.
  std::string dos = Page("LISTER - lists\r\n\r\nSyntax: lister x\r\nText\r\n\x1ahidden\r\n");
  std::string host = Page("LISTER - lists\n\nSyntax: lister x\nText\n");
  EXPECT_EQ(dos, host);
  EXPECT_EQ(dos.find("hidden"), std::string::npos);
  EXPECT_EQ(dos.find('\r'), std::string::npos);
}

// The second text has a good syntax line and fails on its first line alone; the last has a syntax
// line, but for another program.
TEST(InfoToManTest, TextOfAnotherFormIsRefused) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "the first line is not \"LISTER - what it does\""},
      {"OTHER - lists\nSyntax: lister\n", "the first line is not \"LISTER - what it does\""},
      {"LISTER - lists\n\nno syntax line\n", "no line \"Syntax:   lister ...\""},
      {"LISTER - lists\n\nSyntax: other [x]\n", "no line \"Syntax:   lister ...\""},
  };
  for (const Case& c : cases) {
    std::string page = "untouched";
    DosResult<std::string> made = InfoToMan(c.text, kFacts);
    if (made.Ok()) page = made.value;
    EXPECT_FALSE(made.Ok()) << c.text;
    EXPECT_EQ(made.reason, c.error);
    EXPECT_EQ(page, "untouched");
  }
}

}  // namespace
