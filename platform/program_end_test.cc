/*
 * Checks the exact report text, and that both ending functions throw with the code, or the number
 * and place, they were given.
 */
#include "platform/program_end.h"

#include <gtest/gtest.h>

#include "platform/testing/test_machine.h"

namespace {

TEST(RuntimeErrorTest, ReportNamesTheNumberAndThePlace) {
  const struct {
    RuntimeError error;
    const char* report;
  } cases[] = {
      {{kDeviceWriteFault, "writing LPT1"}, "Runtime error 160 at writing LPT1."},
      {{kDiskReadError, "reading C:\\src\\PROG.PAS"},
       "Runtime error 100 at reading C:\\src\\PROG.PAS."},
      {{kFileNotFound, "opening LPT2"}, "Runtime error 2 at opening LPT2."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.Report(), c.report);
}

TEST(ProgramEndTest, EndsCarryTheirCodes) {
  for (int code : {0, 1, kBreakExitCode}) {
    EXPECT_EQ(ExitCodeOf([&] { EndProgram(code); }), code);
  }
  for (int number : {kPathNotFound, kPrinterOutOfPaper, kHardwareFailure}) {
    try {
      // The call must throw: if it came back, no catch would run and the loop would pass
      // unnoticed, hence the failure on the next line.
      RaiseRuntimeError(number, "writing LPT2");
      ADD_FAILURE() << "returned";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number, number);
      EXPECT_EQ(error.place, "writing LPT2");
    }
  }
}

}  // namespace
