#ifndef PROGRAMS_PRNVIEW_TESTING_VEMTAL_LISTING_H_
#define PROGRAMS_PRNVIEW_TESTING_VEMTAL_LISTING_H_

#include <string>
#include <vector>

#include "platform/testing/test_machine.h"
#include "programs/vemtal/vemtal.h"

namespace prnview_testing {

// What vemtal prints for C:\DOS holding COMMAND.COM and one more file,
// run with `parameters`.
inline std::string TwoFileListing(std::vector<std::string> parameters,
                                  const std::string& second = "ANSI.SYS") {
  TestMachine pc;
  pc.dos.AddDirectory("C:\\DOS", {FakeFile("COMMAND.COM", 25307, 1988, 3, 5),
                                  FakeFile(second, 1647, 1988, 12, 31)});
  pc.dos.parameters = std::move(parameters);
  ExitCodeOf([&] { RunVemtal(pc.machine); });
  return pc.printers.Bytes(1);
}

}  // namespace prnview_testing

#endif  // PROGRAMS_PRNVIEW_TESTING_VEMTAL_LISTING_H_
