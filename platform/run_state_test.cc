/*
 * Checks that RunState makes one record per type on first use, returns that same record
 * afterwards, and shares none between two RunState objects.
 */
#include "platform/run_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Counter {
  int calls = 0;
};

struct Name {
  std::string text = "built in";
};

TEST(RunStateTest, EachRecordStartsWithItsBuiltInValuesAndIsKept) {
  RunState state;
  EXPECT_EQ(state.Get<Counter>().calls, 0);
  ++state.Get<Counter>().calls;
  ++state.Get<Counter>().calls;
  // Records are found by type, so the two Counter increments leave Name at its built-in text.
  EXPECT_EQ(state.Get<Name>().text, "built in");
  state.Get<Name>().text = "changed";
  EXPECT_EQ(state.Get<Counter>().calls, 2);
  EXPECT_EQ(state.Get<Name>().text, "changed");
  EXPECT_EQ(&state.Get<Counter>(), &state.Get<Counter>());
}

TEST(RunStateTest, AnotherRunKeepsItsOwnRecords) {
  RunState first;
  RunState second;
  first.Get<Counter>().calls = 5;
  EXPECT_EQ(second.Get<Counter>().calls, 0);
  EXPECT_EQ(first.Get<Counter>().calls, 5);
}

}  // namespace
