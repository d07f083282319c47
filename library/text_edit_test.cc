/*
 * Checks that CutTo keeps only the leading characters of a longer text.
 */
#include "library/text_edit.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEditTest, CutTo) { EXPECT_EQ(CutTo("abcdef", 3), "abc"); }

}  // namespace
