/*
 * Splits text with simple colour tags into runs of one colour each. The parser goes through the
 * text once and keeps a stack of colours whose top applies to the text being added; neighbouring
 * pieces of equal colour are joined. A tag it can't read stays in the output as written.
 */
#include "desktop/TextMarkup.h"

#include <cctype>

namespace desktop {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string Lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const eng::Color& color) {
  // An empty piece makes no run, so "<color=red></color>" yields nothing.
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == color)
    runs.back().text.append(text);
  else
    runs.push_back({std::string(text), color});
}

// Tags that change nothing we draw; accepted so they do not show up as text.
bool IsIgnoredTag(const std::string& tag) {
  // A bare "size=" without a value is not ignored and shows up as text.
  return tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
         (StartsWith(tag, "size=") && tag.size() > 5);
}

}  // namespace

// Accepts a value with or without double quotes, and leaves `out` untouched when it returns false.
bool ParseMarkupColor(std::string_view value, eng::Color& out) {
  if (!value.empty() && value.front() == '"' && value.size() >= 2 && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value[0] == '#') {
    // Six digits, or eight with alpha, after the '#'. The check also keeps value[i + 1] in range
    // below.
    if (value.size() != 7 && value.size() != 9) return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < value.size(); i += 2, ++k) {
      int hi = HexDigit(value[i]), lo = HexDigit(value[i + 1]);
      if (hi < 0 || lo < 0) return false;
      // "80" is 8 * 16 + 0 = 128, about 0.5. Without alpha digits the fourth channel stays 1.
      channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  struct Named {
    const char* name;
    eng::Color color;
  };
  static const Named names[] = {
      {"red", {1, 0, 0, 1}},       {"green", {0, 0.5f, 0, 1}},       {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}}, {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}},
      {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
  };
  std::string lower = Lower(value);
  for (const auto& n : names)
    if (lower == n.name) {
      out = n.color;
      return true;
    }
  return false;
}

std::vector<TextRun> ParseMarkup(std::string_view text, eng::Color base) {
  std::vector<TextRun> runs;
  // The base colour is not popped, so back() is valid throughout; a "</color>" too many is drawn
  // as text.
  std::vector<eng::Color> stack{base};
  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      Append(runs, text.substr(i), stack.back());
      break;
    }
    Append(runs, text.substr(i, open - i), stack.back());
    size_t close = text.find('>', open + 1);
    size_t nextOpen = text.find('<', open + 1);
    // In "a < b <b>c</b>" another '<' comes before the first '>', so the first one is text and the
    // scan resumes right after it.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      // Not a tag: a lone '<' is text.
      Append(runs, text.substr(open, 1), stack.back());
      i = open + 1;
      continue;
    }
    std::string_view body = text.substr(open + 1, close - open - 1);
    std::string tag = Lower(body);
    eng::Color c;
    // Lowercasing keeps the length, so position 6 is the start of the value in body as well. An
    // unknown colour falls through and the whole tag is drawn.
    if (StartsWith(tag, "color=") && ParseMarkupColor(body.substr(6), c)) {
      stack.push_back(c);
    } else if (tag == "/color" && stack.size() > 1) {
      stack.pop_back();
    } else if (!IsIgnoredTag(tag)) {
      Append(runs, text.substr(open, close - open + 1), stack.back());
    }
    i = close + 1;
  }
  return runs;
}

}  // namespace desktop
