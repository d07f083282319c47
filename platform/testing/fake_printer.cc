/*
 * Hands out channels that record into the shared Port of their device, so a test sees the writes
 * after a channel is gone. Channels refer to the port, so the FakePrinterPorts must outlive them.
 */
#include "platform/testing/fake_printer.h"

#include "platform/program_end.h"

namespace {

class FakeChannel : public PrinterChannel {
 public:
  FakeChannel(FakePrinterPorts::Port& port, std::string device)
      : port_(port), device_(std::move(device)) {}
  void Write(std::string_view bytes) override {
    if (port_.closed) RaiseRuntimeError(kDeviceWriteFault, "writing " + device_);
    port_.writes.emplace_back(bytes);
  }
  void Close() override { port_.closed = true; }
  FileIdentity Identity() const override { return port_.identity; }

 private:
  FakePrinterPorts::Port& port_;
  std::string device_;
};

}  // namespace

std::string FakePrinterPorts::Port::Bytes() const {
  std::string all;
  for (const std::string& write : writes) all += write;
  return all;
}

uint8_t FakePrinterPorts::Status(int port_number) {
  // The index counts from 0, unlike Bytes, which takes 1 for LPT1.
  Port& port = ports[port_number];
  ++port.status_reads;
  return port.status;
}

uint8_t FakePrinterPorts::Initialise(int port_number) {
  Port& port = ports[port_number];
  ++port.initialisations;
  port.status = port.after_init;
  return port.status;
}

std::unique_ptr<PrinterChannel> FakePrinterPorts::Open(
    const std::string& device) {
  opened.push_back(device);
  // Any name other than "LPT2" goes to the first port.
  Port& port = ports[device == "LPT2" ? 1 : 0];
  port.open = true;
  // Earlier writes stay recorded; only the closed state is reset, so writing works again after a
  // Close.
  port.closed = false;
  return std::make_unique<FakeChannel>(port, device);
}
