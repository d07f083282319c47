#include "library/file_view.h"

#include <algorithm>

#include "library/line_strings.h"
#include "platform/program_end.h"

namespace {

// A typed file name is not cut to DOS's 64 characters (that would
// open the wrong file on a host with longer paths); this only bounds a line
// to the host's longest path.
constexpr std::size_t kMaxTypedSpec = 4096;

// Waits at the end of a page (or always, for page length 0) with the
// prompt, then takes the prompt line away again.
void PagePause(Machine& m, const WindowRec& w, int page_length,
               int& line_counter) {
  // A window of fewer than 3 rows pauses after every line.
  int lines_per_page = std::max(page_length - 2, 1);
  if (page_length != 0 && line_counter % lines_per_page != 0) return;
  Console& c = m.console;
  c.SetAttribute(w.PromptAttr);
  c.WriteLine();
  const std::string prompt = "Press any key to proceed.";
  c.Write(prompt, CentringWidth(prompt));
  c.SetAttribute(w.NormalAttr);
  c.PauseForKey();
  c.DeleteLine();
  c.WriteLine();
  line_counter = 0;
}

}  // namespace

DosResult<std::unique_ptr<TextFile>> OpenTextFile(Machine& m,
                                                  const std::string& given) {
  std::string name = given;
  if (name.empty()) {
    m.console.Write("Enter complete filespec: ");
    name = m.console.ReadLine(kMaxTypedSpec);
  }
  return m.dos.OpenText(name);
}

std::unique_ptr<TextFile> OpenFoundTextFile(Machine& m, const std::string& name) {
  DosResult<std::unique_ptr<TextFile>> opened = m.dos.OpenText(name);
  if (!opened.Ok()) RaiseRuntimeError(opened.error, "reading " + name);
  return std::move(opened.value);
}

void ShowTextFile(Machine& m, const std::string& file_name, char mode,
                  const WindowRec& w) {
  bool paged = UpperCase(mode) != kListWhole;
  int line_counter = 0;
  int page_length = w.Y2 - w.Y1 + 1;
  std::unique_ptr<TextFile> f = OpenFoundTextFile(m, file_name);
  OpenWindow(m, w);
  while (!f->AtEnd()) {
    m.console.WriteLine(f->ReadLine(kMaxLineLength));
    if (paged && !f->AtEnd()) {
      ++line_counter;
      PagePause(m, w, page_length, line_counter);
    }
  }
  f.reset();
  if (paged)
    PagePause(m, w, 0, line_counter);
  else
    m.console.PauseForKey();
}

void ShowInfoFile(Machine& m, const std::string& name,
                  const std::string& alt_name, const WindowRec& w) {
  DosResult<std::unique_ptr<TextFile>> f = OpenTextFile(m, name);
  if (!f.Ok()) f = OpenTextFile(m, alt_name);
  if (f.Ok()) {
    std::string opened = f.value->Name();
    f.value.reset();
    ShowTextFile(m, opened, kListPaged, w);
    return;
  }
  m.console.WriteErrorLine("Information file " + name +
                           " not available, aborting.");
  EndProgram(1);
}

std::string BareFileName(const std::string& path) {
  std::string name = path;
  for (char separator : {'\\', '/'}) {
    std::size_t last = name.rfind(separator);
    if (last != std::string::npos) name.erase(0, last + 1);
  }
  std::size_t colon = name.find(':');
  if (colon != std::string::npos) name.erase(0, colon + 1);
  return UpperCase(name);
}
