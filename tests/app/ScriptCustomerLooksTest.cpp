// The customers a script brings look the same on every run of its seed, and
// other seeds bring other people.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Runner.h"
#include "Script.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TempDir;

class ScriptCustomerLooksTest : public ::testing::Test {
 protected:
  // The looks of the customers on the streets after four are put there.
  eng::Json Looks(const std::string& folder, uint64_t seed) {
    std::string data = dir.path + "/" + folder;
    std::filesystem::create_directories(data);
    RunnerOptions o;
    o.dataDir = data;
    o.seed = seed;
    o.consoleLog = false;
    Runner runner(o);
    runner.Start();
    ScriptError error;
    auto script = ParseScript("wait 0.5\nspawn-customer\nspawn-customer\nspawn-customer\nspawn-customer\nwait 0.5\n", error);
    EXPECT_TRUE(script) << error.reason;
    if (script) RunScript(*script, runner);
    std::string path = data + "/dump.json";
    EXPECT_TRUE(runner.Dump(path));
    auto parsed = eng::ParseJson(eng::Files::ReadText(path).value_or(""));
    eng::Json looks = eng::Json::array();
    if (parsed)
      for (const eng::Json& c : (*parsed)["customers"]["active"]) looks.push_back({c["name"], c["look"]});
    return looks;
  }

  TempDir dir;
};

TEST_F(ScriptCustomerLooksTest, TheSameSeedBringsTheSamePeople) {
  eng::Json first = Looks("one", 11), again = Looks("two", 11), other = Looks("three", 12);
  ASSERT_GE(first.size(), 4u);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

}  // namespace
