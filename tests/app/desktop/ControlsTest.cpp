#include <gtest/gtest.h>

#include "desktop/Controls.h"
#include "engine/Files.h"

namespace {

// The README's controls table lists what the F1 overlay lists, row for row.
TEST(ControlsTest, TheReadmeListsEveryControl) {
  auto readme = eng::Files::ReadText(std::string(SHOPKEEPER_ASSETS_DIR) + "/../README.md");
  ASSERT_TRUE(readme);
  for (const auto& line : desktop::ControlLines())
    EXPECT_NE(readme->find("| " + line.keys + " | " + line.action + " |"), std::string::npos) << line.keys;
}

}  // namespace
