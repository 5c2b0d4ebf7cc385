/*
 * Checks the code that turns records into JSON and back from one list of fields per record. A
 * record names its fields once in Fields, and writers and readers alike pass a visitor through it.
 * There are two ways in each direction, through a parsed tree and straight to or from text, and
 * the tests demand the same text, values, refusals and warnings from both. Warnings are read from
 * the shared log capture, so it is cleared before each reading whose lines are checked.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"

namespace {

namespace fields = eng::JsonFields;

struct Part {
  std::string name;
  int32_t count = 0;

  template <class V>
  void Fields(V& v) {
    v.Field("name", name);
    v.Field("count", count);
  }
  bool operator==(const Part&) const = default;
};

// One field of every kind, keys deliberately out of alphabetical order.
struct Sample {
  bool on = false;
  float weight = 0.0f;
  glm::vec3 at{0.0f};
  // The quaternion constructor takes w first, so this is the identity turn.
  glm::quat turn{1, 0, 0, 0};
  Part main;
  // Starts out set, so a reader that finds no "extra" has to clear it to give the null that
  // ReadingRules expects.
  std::shared_ptr<Part> extra = std::make_shared<Part>();
  std::vector<Part> parts;
  std::vector<Part> loose;

  template <class V>
  void Fields(V& v) {
    v.Field("weight", weight);
    v.Field("on", on);
    v.Field("at", at);
    v.Field("turn", turn);
    v.Field("main", main);
    v.Field("extra", extra);
    v.Field("parts", parts);
    // The label goes into the warning for each entry left out, as in "Skipped loose part 1".
    v.Field("loose", loose, fields::SkipUnreadable{"loose part"});
  }
};

eng::Json Parse(const std::string& text) {
  auto j = eng::ParseJson(text);
  // A text that does not parse fails the test here, and the null value returned instead lets the
  // caller go on without reading an empty optional.
  EXPECT_TRUE(j.has_value()) << text;
  return j.value_or(eng::Json());
}

TEST(JsonFieldsTest, TheStreamingWriterWritesTheTreeWritersText) {
  Sample empty;
  empty.extra = nullptr;  // written as the defaults
  Sample full;
  full.on = true;
  full.weight = std::numeric_limits<float>::quiet_NaN();
  full.at = {0.1f, -0.0f, 1e30f};
  full.turn = glm::quat(0.7071068f, 0.0f, 0.7071068f, 0.0f);
  full.main = {"\"quoted\"\n\u00e9", -7};
  full.parts = {{"a", 1}, {}};
  for (const Sample& s : {empty, full}) {
    EXPECT_EQ(fields::Dump(s), eng::DumpJson(fields::ToJson(s)));
  }
  eng::Json tree = fields::ToJson(empty);
  std::vector<std::string> keys;
  for (auto it = tree.begin(); it != tree.end(); ++it) keys.push_back(it.key());
  // The keys come in the order of the calls in Fields, not sorted, which is what makes the two
  // writers' texts comparable.
  EXPECT_EQ(keys, (std::vector<std::string>{"weight", "on", "at", "turn", "main", "extra", "parts", "loose"}));
  EXPECT_EQ(tree["extra"], (eng::Json{{"name", ""}, {"count", 0}}));
  auto back = fields::FromJson<Sample>(Parse(fields::Dump(full)));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->weight, 0.0f) << "a NaN is written as null and reads as absent";
  EXPECT_EQ(back->main, full.main);
  EXPECT_EQ(back->parts, full.parts);
  EXPECT_EQ(back->turn, full.turn);
}

TEST(JsonFieldsTest, ReadingRules) {
  // A whole number written as 3.0 is accepted for an integer field, and an unknown key is passed
  // over.
  auto partial = fields::FromJson<Sample>(Parse(R"({"at": {"y": 2}, "main": {"count": 3.0}, "unknown": [1]})"));
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->at, glm::vec3(0.0f, 2.0f, 0.0f)) << "missing components keep their defaults";
  EXPECT_EQ(partial->main, (Part{"", 3}));
  EXPECT_EQ(partial->extra, nullptr) << "an absent shared record is none";

  // One field of the wrong kind refuses the whole record, even deep inside a part. The skipping
  // rule of "loose" covers its entries only, so an object in place of the list is still refused.
  const char* unreadable[] = {
      R"({"on": 0})",
      R"({"weight": "1"})",
      R"({"at": [1, 2, 3]})",
      R"({"turn": {"w": true}})",
      R"({"main": {"name": 3}})",
      R"({"extra": null})",
      R"({"parts": [{"name": "a"}, {"count": 1.5}]})",
      R"({"loose": {}})",
      R"([])",
  };
  for (const char* text : unreadable) EXPECT_FALSE(fields::FromJson<Sample>(Parse(text))) << text;
}

TEST(JsonFieldsTest, AListOfSkippedEntriesKeepsTheRest) {
  eng::Log::ClearCaptured();
  auto s = fields::FromJson<Sample>(Parse(R"({"loose": [{"name": "a"}, {"count": "2"}, 3, {"name": "d"}]})"));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->loose, (std::vector<Part>{{"a", 0}, {"d", 0}}));
  // The numbers are positions in the list as written, counted from 0, not positions among the
  // entries kept.
  EXPECT_TRUE(eng::Log::HasLine("Skipped loose part 1: its record does not read."));
  EXPECT_TRUE(eng::Log::HasLine("Skipped loose part 2: its record does not read."));
}

TEST(JsonFieldsTest, ReadIntoTakesEveryFieldThatReads) {
  Part p{"old", 4};
  // The false reports that "count" failed, yet "name" has already been taken and count keeps its
  // 4. A caller that needs all or nothing has to read into a copy.
  EXPECT_FALSE(fields::ReadInto(Parse(R"({"name": "new", "count": "5"})"), p));
  EXPECT_EQ(p, (Part{"new", 4}));
  EXPECT_FALSE(fields::ReadInto(Parse("[]"), p));
  EXPECT_EQ(p, (Part{"new", 4}));
}

}  // namespace

namespace {

// Copies the texts out, so they can still be compared after the log is cleared for the second
// reading.
std::vector<std::string> CapturedTexts() {
  std::vector<std::string> texts;
  for (const eng::LogLine& line : eng::Log::Captured()) texts.push_back(line.text);
  return texts;
}

// Reading straight from the text gives what reading the parsed tree gives:
// the same record (compared by its text) or the same refusal, and the same
// skip warnings.
TEST(JsonFieldsTest, ReadingTheTextFollowsTheTreeReader) {
  const char* texts[] = {
      R"({})",
      R"({"at": {"y": 2}, "main": {"count": 3.0}, "unknown": [1, {"a": [{}]}], "weight": null})",
      R"({"extra": {"name": "x"}, "parts": [{"name": "a", "count": 4294967296.0}]})",
      R"({"main": {"count": 2147483647}, "turn": {"x": 3.4e38, "w": -0}, "weight": 12345678901234567890})",
      R"({"on": 0})",
      R"({"weight": "1"})",
      R"({"at": [1, 2, 3]})",
      R"({"turn": {"w": true}})",
      R"({"main": {"name": 3}})",
      R"({"main": {"count": 2147483648}})",
      R"({"main": {"count": -2147483649}})",
      R"({"extra": null})",
      R"({"parts": [{"name": "a"}, {"count": 1.5}]})",
      R"({"parts": {}})",
      R"({"loose": {}})",
      R"({"loose": [{"name": "a"}, {"count": "2"}, 3, [], {"name": "d"}]})",
      // a repeated key: the last one counts, also over a first that failed
      R"({"main": {"name": "a"}, "main": {"count": 2}})",
      R"({"main": {"name": 1}, "main": {"count": 2}})",
      R"({"on": true, "on": 1})",
      R"([])",
      R"("text")",
      R"(null)",
  };
  for (const char* text : texts) {
    eng::Log::ClearCaptured();
    auto fromTree = fields::FromJson<Sample>(Parse(text));
    auto treeLines = CapturedTexts();
    eng::Log::ClearCaptured();
    auto fromText = fields::FromText<Sample>(text);
    EXPECT_EQ(CapturedTexts(), treeLines) << text;
    // An ASSERT, because the lines below dereference both results and must not run when only one
    // of them holds a record.
    ASSERT_EQ(fromText.has_value(), fromTree.has_value()) << text;
    if (fromTree) {
      EXPECT_EQ(fields::Dump(*fromText), fields::Dump(*fromTree)) << text;
      // Needs its own check: a null extra is written as a default part, so the dumped texts alone
      // cannot tell the two apart.
      EXPECT_EQ(fromText->extra == nullptr, fromTree->extra == nullptr) << text;
    }
  }
}

TEST(JsonFieldsTest, TextThatIsNotJsonReadsAsNothingAndWarnsOfNothing) {
  eng::Log::ClearCaptured();
  const char* texts[] = {
      "",
      R"({"loose": [{"count": "2"}, {"name": "d"}])",  // cut short
      R"({"loose": [{"count": "2"}]} {})",             // text after the root
      R"({"main": {"name": "a\q"}})",                   // not an escape
      "{\"main\": {\"name\": \"\xff\"}}",              // not UTF-8
      R"({"weight": 1e40})",                           // beyond a float
  };
  for (const char* text : texts) {
    fields::TextReadInfo info;
    // Set to true beforehand, so the check below passes only if FromText itself writes false.
    info.parsed = true;
    EXPECT_FALSE(fields::FromText<Sample>(text, &info)) << text;
    EXPECT_FALSE(info.parsed) << text;
    EXPECT_FALSE(eng::ParseJson(text)) << text;
  }
  // Two of the texts hold an unreadable loose entry before the point where they break. Its warning
  // may therefore not be logged until the text has proved to be JSON right to the end.
  EXPECT_TRUE(eng::Log::Captured().empty());
}

}  // namespace
