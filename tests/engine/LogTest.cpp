// The captured log a session keeps for the dump: bounded, so a long session
// does not grow without end, and always holding the newest lines in order.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

namespace {

TEST(LogTest, CaptureKeepsTheNewestFiveThousandLinesInOrder) {
  eng::Log::SetConsoleEnabled(false);
  eng::Log::ClearCaptured();
  for (int i = 0; i < 5010; ++i) eng::Log::Info("line " + std::to_string(i));
  const auto lines = eng::Log::Captured();
  ASSERT_EQ(lines.size(), 5000u);
  EXPECT_EQ(lines.front().text, "line 10");
  EXPECT_EQ(lines.back().text, "line 5009");
  EXPECT_FALSE(eng::Log::HasLine("line 9")) << "the oldest lines made room";
  EXPECT_TRUE(eng::Log::HasLine("line 10"));
  eng::Log::ClearCaptured();
  EXPECT_TRUE(eng::Log::Captured().empty());
}

}  // namespace
