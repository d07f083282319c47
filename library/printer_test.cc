#include "library/printer.h"

#include <gtest/gtest.h>

#include "platform/testing/test_machine.h"

namespace {

TEST(BareFileNameTest, DropsDirectories) {
  EXPECT_EQ(BareFileName("D:\\WORK\\TOOLS\\scan.pas"), "SCAN.PAS");
}

}  // namespace
