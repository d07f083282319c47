/*
 * Routes the BIOS printer calls and the DOS devices LPT1 and LPT2 to two host links. The
 * constructor makes both links; Status, Initialise and Open reach them by port number, and Open
 * connects the link before it wraps it in a channel. Channels on one port share its link but each
 * keeps its own closed flag. Writes run the caller's hooks first, then go to the link. Failures
 * stay recorded in the link, where FailureNotes finds them after the run.
 */
#include "platform/host/posix_printer_ports.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/host/dos_paths.h"
#include "platform/program_end.h"

namespace {

// A text channel on one port's link. Several channels on a port share it;
// the link stays open until Close or the end of the ports.
class LinkChannel : public PrinterChannel {
 public:
  LinkChannel(std::shared_ptr<PrinterLink> link, std::function<void()> before_write,
              std::function<void()> before_wait)
      : link_(std::move(link)), before_write_(std::move(before_write)),
        before_wait_(std::move(before_wait)) {}
  // The order matters: a before_write_ that ends the program throws, so nothing of these bytes
  // reaches the link. Either hook may be empty, and calling an empty std::function would throw,
  // hence the tests.
  void Write(std::string_view bytes) override {
    if (before_wait_ && link_->Kind() != LinkKind::kFile) before_wait_();
    if (before_write_) before_write_();
    if (closed_) RaiseRuntimeError(kDeviceWriteFault, "writing " + link_->Device());
    // The hook goes along so that the link can run it again while the write is held up.
    link_->Write(bytes, before_write_);
  }
  char* Room(std::size_t size) override { return closed_ ? nullptr : link_->Room(size); }
  // Takes no before_wait_ step, because only a file printer lends the room that is written here.
  void WritePut(std::size_t size) override {
    if (before_write_) before_write_();
    if (closed_) RaiseRuntimeError(kDeviceWriteFault, "writing " + link_->Device());
    link_->WritePut(size);
  }
  void Close() override {
    if (closed_) return;
    // Set before the link closes: if that throws, a second Close returns at once and later writes
    // are refused.
    closed_ = true;
    link_->Close(before_write_);
  }
  FileIdentity Identity() const override {
    return closed_ ? FileIdentity{} : link_->Identity();
  }

 private:
  std::shared_ptr<PrinterLink> link_;
  std::function<void()> before_write_;
  std::function<void()> before_wait_;
  bool closed_ = false;
};

// Guards the index into links_, which has two entries.
bool ValidPort(int port_number) { return port_number == 0 || port_number == 1; }

}  // namespace

std::array<std::string, 2> PrinterTargetsFromEnvironment() {
  std::array<std::string, 2> targets{"/dev/lp0", "/dev/lp1"};
  const char* names[] = {"LPT1", "LPT2"};
  for (int i = 0; i < 2; ++i) {
    const char* value = std::getenv(names[i]);
    if (value != nullptr && *value != '\0') targets[i] = value;
  }
  return targets;
}

std::string PrinterNote(std::string_view program, std::string_view device,
                        const char* variable_value, std::string_view target,
                        std::string_view reason) {
  std::string note = std::string(program) + ": " + std::string(device);
  // A set variable is itself the target, so the target is named only in the other case: "/x/y.prn"
  // in LPT2 gives "LPT2=/x/y.prn: " and the reason.
  if (variable_value == nullptr || *variable_value == '\0')
    note += " is not set; " + std::string(target);
  else
    note += "=" + std::string(variable_value);
  return note + ": " + std::string(reason) + " (see printsuite(7))";
}

std::string PrinterOpenNote(std::string_view program, std::string_view device,
                            const char* variable_value, std::string_view target,
                            int error) {
  return PrinterNote(program, device, variable_value, target, std::strerror(error));
}

PosixPrinterPorts::PosixPrinterPorts(std::array<std::string, 2> targets,
                                     std::function<void()> before_write,
                                     std::function<void()> before_wait)
    : before_write_(std::move(before_write)), before_wait_(std::move(before_wait)) {
  // Uses the member before_write_, since the parameter has already been moved from.
  links_[0] = std::make_shared<PrinterLink>(std::move(targets[0]), "LPT1", before_write_);
  links_[1] = std::make_shared<PrinterLink>(std::move(targets[1]), "LPT2", before_write_);
}

uint8_t PosixPrinterPorts::Status(int port_number) {
  return ValidPort(port_number) ? links_[port_number]->Status()
                                 : uint8_t{kStatusTimeOut};
}

uint8_t PosixPrinterPorts::Initialise(int port_number) {
  return ValidPort(port_number) ? links_[port_number]->Reset()
                                 : uint8_t{kStatusTimeOut};
}

void PosixPrinterPorts::Flush() {
  for (const auto& link : links_) link->Flush();
}

std::vector<std::string> PosixPrinterPorts::FailureNotes(std::string_view program) const {
  std::vector<std::string> notes;
  for (const auto& link : links_) {
    // The device name is also the name of its environment variable.
    const char* value = std::getenv(link->Device().c_str());
    // An open error goes before a write failure, so a port gives at most one note.
    if (link->OpenError() != 0)
      notes.push_back(
          PrinterOpenNote(program, link->Device(), value, link->Target(), link->OpenError()));
    else if (!link->WriteFailure().empty())
      notes.push_back(
          PrinterNote(program, link->Device(), value, link->Target(), link->WriteFailure()));
  }
  return notes;
}

std::unique_ptr<PrinterChannel> PosixPrinterPorts::Open(const std::string& device) {
  int port = SameNameIgnoringCase(device, "LPT1")   ? 0
             : SameNameIgnoringCase(device, "LPT2") ? 1
                                                    : -1;
  if (port < 0) RaiseRuntimeError(kFileNotFound, "opening " + device);
  PrinterLink& link = *links_[port];
  // The error names the link's device, so a failed open of "lpt1" reads "opening LPT1".
  if (DosResult<Done> open = link.Connect(); !open.Ok())
    RaiseRuntimeError(open.error, "opening " + link.Device());
  // The channel holds a share of the link, which keeps it alive as long as the channel.
  return std::make_unique<LinkChannel>(links_[port], before_write_, before_wait_);
}
