#include "library/screen.h"

#include <gtest/gtest.h>

#include "platform/testing/test_machine.h"

namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetScreenModule(); }
  TestMachine pc;
};

TEST_F(ScreenTest, StartupDrawsBanner) {
  BannerRec b = MakeBanner("Vemtal (v1.2): Prints Sorted Directory Listing",
                           std::string(35, 'n'));
  EXPECT_TRUE(ScreenStartup(pc.machine, b, true, false));
  EXPECT_EQ(b.Width, 50);
}

}  // namespace
