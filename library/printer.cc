#include "library/printer.h"

#include <algorithm>
#include <cctype>

#include "library/text_edit.h"
#include "platform/program_end.h"

namespace {

// A typed file name is not cut to DOS's 64 characters (that would
// open the wrong file on a host with longer paths); this only bounds a line
// to the host's longest path.
constexpr std::size_t kMaxTypedSpec = 4096;

enum class PortAnswer { kReady, kFailed, kTimedOut };

// The decision on the status bytes: the first status, then (unless the
// printer is out of paper) one initialisation.
PortAnswer TestPort(PrinterPorts& printers, int port_number) {
  uint8_t status = printers.Status(port_number);
  bool not_ready_bits = status & (kStatusIoError | kStatusOutOfPaper);
  if (status > kStatusNotBusy && !not_ready_bits) return PortAnswer::kReady;
  if (status & kStatusOutOfPaper) return PortAnswer::kFailed;
  status = printers.Initialise(port_number);
  if (status & kStatusTimeOut) return PortAnswer::kTimedOut;
  if ((status & kStatusSelected) && !(status & kStatusIoError))
    return PortAnswer::kReady;
  return PortAnswer::kFailed;
}

// Asks for the port until "1" or "2" is pressed; other keys are ignored.
PrinterPort AskPort(Machine& m) {
  m.console.Write("Set printer to top of form and enter port (1|2): ");
  for (;;) {
    uint8_t key = WaitForKey(m);
    if (key == '1') return 1;
    if (key == '2') return 2;
  }
}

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

bool PrinterReady(Machine& m, PrinterPort& port) {
  if (port == 0) port = AskPort(m);
  // Only LPT1 and LPT2 exist; any other port answers nothing, as a port
  // that times out.
  PortAnswer answer = (port == 1 || port == 2)
                          ? TestPort(m.printers, port - 1)
                          : PortAnswer::kTimedOut;
  if (answer == PortAnswer::kReady) return true;
  m.console.WriteErrorLine(
      "Printer initiation failure - port(" + std::to_string(port) +
      ")/prtr: " +
      (answer == PortAnswer::kTimedOut ? "FALSE/NA." : "TRUE/FALSE."));
  return false;
}

DosResult<std::unique_ptr<PrinterChannel>> OpenPrinter(Machine& m,
                                                       PrinterPort port) {
  using Channel = std::unique_ptr<PrinterChannel>;
  if (port != 1 && port != 2) return DosFailure<Channel>(kDosNotReady);
  PrinterPort tested = port;  // the caller's port is never changed
  if (!PrinterReady(m, tested)) return DosFailure<Channel>(kDosNotReady);
  return {kDosOk, m.printers.Open(port == 1 ? "LPT1" : "LPT2"), {}};
}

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
