// The built man pages as man shows them: no page makes the formatter warn,
// none is wider than an 80-column terminal, and the page of each listing
// program says what its information file says.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, separator);)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

struct Result {
  int status = -1;
  std::string output;
};

// `command` run by the shell, its standard output and error together.
Result RunShell(const std::string& command) {
  Result result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    result.output.append(buffer, n);
  result.status = pclose(pipe);
  return result;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A page as man shows it on an 80-column terminal, as plain text: the
// overstrikes of bold and underlined characters taken out.
Result Shown(const std::string& page) {
  Result shown = RunShell("MANWIDTH=80 MAN_KEEP_FORMATTING=1 man -l -Tascii '" + page + "'");
  std::string plain;
  for (char ch : shown.output) {
    if (ch == '\b') {
      if (!plain.empty()) plain.pop_back();
    } else {
      plain += ch;
    }
  }
  shown.output = plain;
  return shown;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The lines of a rendered page's section `name`, without its heading.
std::string Section(const std::string& rendered, const std::string& name) {
  std::string text;
  bool inside = false;
  for (const std::string& line : Split(rendered, '\n')) {
    bool heading = std::isupper(static_cast<unsigned char>(line[0]));
    if (heading) inside = line == name;
    else if (inside) text += line + "\n";
  }
  return text;
}

const std::vector<std::string> kPages = Split(SUITE_MAN_PAGES, ',');

TEST(ManPagesTest, EveryPageIsBuilt) {
  // The five programs' pages and the suite's.
  EXPECT_GE(kPages.size(), 6u);
  for (const std::string& page : kPages) EXPECT_FALSE(ReadFile(page).empty()) << page;
}

TEST(ManPagesTest, NoPageMakesTheFormatterWarn) {
  for (const std::string& page : kPages) {
    Result groff = RunShell("groff -man -ww -z '" + page + "'");
    EXPECT_EQ(groff.status, 0) << page;
    EXPECT_EQ(groff.output, "") << page;
    // As lintian runs it.
    Result man = RunShell("LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings "
                     "-E UTF-8 -l -Tutf8 -Z '" + page + "' >/dev/null");
    EXPECT_EQ(man.status, 0) << page;
    EXPECT_EQ(man.output, "") << page;
    Result mandoc = RunShell("mandoc -Tlint -W warning '" + page + "'");
    EXPECT_EQ(mandoc.status, 0) << page;
    EXPECT_EQ(mandoc.output, "") << page;
  }
}

TEST(ManPagesTest, EveryPageFitsAnEightyColumnTerminal) {
  for (const std::string& page : kPages) {
    Result shown = Shown(page);
    ASSERT_EQ(shown.status, 0) << page;
    for (const std::string& line : Split(shown.output, '\n'))
      EXPECT_LE(line.size(), 80u) << page << ": " << line;
  }
}

// Every page sends its reader on to prnview, which shows and prints what
// the programs send to a printer; prnview's own sends them to the suite.
TEST(ManPagesTest, EveryPageNamesPrnviewUnderSeeAlso) {
  for (const std::string& page : kPages) {
    Result shown = Shown(page);
    ASSERT_EQ(shown.status, 0) << page;
    // The section's words run together, a word broken at a line's end
    // joined again.
    std::string see_also;
    for (const std::string& word : Words(Section(shown.output, "SEE ALSO"))) {
      if (!see_also.empty() && see_also.back() == '-') see_also.pop_back();
      see_also += word;
    }
    bool prnview = page.ends_with("/prnview.1");
    EXPECT_NE(see_also.find(prnview ? "printsuite(7)" : "prnview(1)"), std::string::npos)
        << page << ": " << see_also;
  }
}

TEST(ManPagesTest, EachListingPageSaysWhatItsInformationFileSays) {
  std::vector<std::string> entries = Split(SUITE_INFO_MAN_PAGES, ',');
  EXPECT_EQ(entries.size(), 3u);  // vemtal, quopel, sandik
  for (const std::string& entry : entries) {
    std::vector<std::string> parts = Split(entry, '=');  // program=info=page
    ASSERT_EQ(parts.size(), 3u) << entry;
    SCOPED_TRACE(parts[0]);
    std::string info = ReadFile(parts[1]);
    std::size_t first_end = info.find("\r\n");
    ASSERT_NE(first_end, std::string::npos);
    Result shown = Shown(parts[2]);
    ASSERT_EQ(shown.status, 0);
    // NAME: "vemtal - what it does" for "VEMTAL - what it does".
    std::vector<std::string> title = Words(info.substr(0, first_end));
    title.front() = parts[0];
    EXPECT_EQ(Words(Section(shown.output, "NAME")), title);
    // DESCRIPTION: the rest of the file, word for word, in its order.
    EXPECT_EQ(Words(Section(shown.output, "DESCRIPTION")),
              Words(info.substr(first_end + 2)));
  }
}

}  // namespace
