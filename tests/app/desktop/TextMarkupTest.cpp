/*
 * Checks how text with colour tags is split into runs of one colour each, and how single colour
 * values are parsed. Parsed runs are flattened into one string, so a table can pair each input
 * with its expected result. The table covers nesting, tags that are dropped, tags that stay
 * visible as text, and merging of neighbours.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "desktop/TextMarkup.h"

namespace {

// Runs written as "text@RRGGBB|text@RRGGBB" for compact expectations.
std::string Describe(const std::vector<desktop::TextRun>& runs) {
  std::ostringstream out;
  auto hex = [](float v) {
    // Room for two hex digits and the terminating zero.
    char b[3];
    // Adding 0.5 rounds to the nearest byte; plain truncation could turn 128/255 into 7F when the
    // product lands just under 128.
    std::snprintf(b, sizeof b, "%02X", static_cast<int>(v * 255.0f + 0.5f));
    return std::string(b);
  };
  for (size_t i = 0; i < runs.size(); ++i) {
    if (i) out << "|";
    // Alpha is left out, so the #11223344 case below shows that eight digits are accepted but not
    // what alpha they give.
    out << runs[i].text << "@" << hex(runs[i].color.r) << hex(runs[i].color.g) << hex(runs[i].color.b);
  }
  return out.str();
}

TEST(TextMarkupTest, ColourTagsBecomeRuns) {
  const eng::Color white = eng::Color::White();
  struct Case {
    const char* text;
    const char* runs;
  };
  // A closing tag returns to the colour around it: in the nested case c goes back to 00FF00 after
  // b, and d to the white base colour. Empty text gives no runs at all, hence the empty
  // expectation.
  const Case cases[] = {
      {"plain", "plain@FFFFFF"},
      {"", ""},
      {"Pay <color=#FF0000>$5.00</color> now", "Pay @FFFFFF|$5.00@FF0000| now@FFFFFF"},
      {"<color=#00FF00>a<color=#0000FF>b</color>c</color>d", "a@00FF00|b@0000FF|c@00FF00|d@FFFFFF"},
      {"<COLOR=#ff8000>x</COLOR>", "x@FF8000"},
      {"<color=red>hot</color>", "hot@FF0000"},
      {"<color=\"#102030\">q</color>", "q@102030"},
      {"<color=#11223344>alpha</color>", "alpha@112233"},
      // Accepted but not drawn.
      {"<b>bold</b> <i>it</i> <size=40>big</size>", "bold it big@FFFFFF"},
      // Shown as written.
      {"<color=#GG0000>bad</color>", "<color=#GG0000>bad</color>@FFFFFF"},
      {"</color>stray", "</color>stray@FFFFFF"},
      {"a < b > c", "a < b > c@FFFFFF"},
      {"1 <2 <color=#FF0000>3", "1 <2 @FFFFFF|3@FF0000"},
      {"unclosed <color=#FF0000", "unclosed <color=#FF0000@FFFFFF"},
      {"<blink>x</blink>", "<blink>x</blink>@FFFFFF"},
      {"two\n<color=#00FF00>lines</color>", "two\n@FFFFFF|lines@00FF00"},
      // Same colour merges.
      {"<color=#FFFFFF>a</color>b", "ab@FFFFFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(desktop::ParseMarkup(c.text, white)), c.runs) << c.text;
}

TEST(TextMarkupTest, ColourValues) {
  eng::Color c;
  // Eight digits end in alpha: 80 is 128 for red and 40 is 64 for alpha.
  ASSERT_TRUE(desktop::ParseMarkupColor("#80FF0040", c));
  EXPECT_NEAR(c.r, 128 / 255.0f, 1e-6f);
  EXPECT_NEAR(c.a, 64 / 255.0f, 1e-6f);
  for (const char* bad : {"#12345", "#1234567", "", "#", "purple-ish", "#12345G"}) {
    // Filled with values no parse would leave by chance, to show that a refused string leaves the
    // caller's colour untouched.
    eng::Color keep{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_FALSE(desktop::ParseMarkupColor(bad, keep)) << bad;
    EXPECT_EQ(keep, (eng::Color{0.1f, 0.2f, 0.3f, 0.4f})) << bad;
  }
}

}  // namespace
