/*
 * Holds the streaming JSON reader to the behaviour of the tree library's own parser. Both readers
 * send their events for the same text to a Recorder, and the two written records are compared
 * along with whether the text was accepted. A second test checks that a handler can break off the
 * reading.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "engine/Json.h"
#include "engine/JsonEvents.h"

namespace {

// Writes every event down, so two readers can be compared on one text.
struct Recorder {
  std::string events;

  void Add(const std::string& e) { events += e + " "; }
  bool null() { return Add("null"), true; }
  bool boolean(bool v) { return Add(v ? "true" : "false"), true; }
  bool number_integer(int64_t v) { return Add("i" + std::to_string(v)), true; }
  bool number_unsigned(uint64_t v) { return Add("u" + std::to_string(v)), true; }
  template <class Text>
  bool number_float(float v, const Text&) {
    // The bits are written instead of decimals, so 0.0 and -0.0, or two neighbouring floats, do
    // not look alike.
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return Add("f" + std::to_string(bits)), true;  // the exact float
  }
  bool string(std::string& v) { return Add("s'" + v + "'"), true; }
  bool binary(eng::Json::binary_t&) { return Add("binary"), true; }
  bool start_object(std::size_t) { return Add("{"), true; }
  bool key(std::string& v) { return Add("k'" + v + "'"), true; }
  bool end_object() { return Add("}"), true; }
  bool start_array(std::size_t) { return Add("["), true; }
  bool end_array() { return Add("]"), true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

// The fast reader takes the texts the tree parser takes, with the same values
// in the same order; on texts it refuses, both refuse.
TEST(JsonEventsTest, ReadsWhatTheTreeParserReadsAndRefusesWhatItRefuses) {
  // These are std::string so that texts with a zero byte inside can carry their length. Numbers
  // sit at the edges of their types: 18446744073709551615 still fits an unsigned 64-bit integer,
  // and the next one arrives as a float.
  const std::string texts[] = {
      // values and nesting
      "{}", "[]", " [ ] ", "\t{\"a\" :\r\n[1,{\"b\":[]},[[]]] }", "0", "-0", "true", "false", "null", "\"\"",
      "[true,false,null]", "\xEF\xBB\xBF{}",
      // numbers
      "[0.1, -2.5e-3, 1E5, 1e+2, 3.0, 16777217, 0.30000001192092896]", "[18446744073709551615, 18446744073709551616]",
      "[-9223372036854775808, -9223372036854775809]", "[1e-40, 1e-50, 3.4028235e38]", "[1e39]", "[-1e39]",
      "01", "1.", ".5", "-", "+1", "1e", "1e+", "0x10", "[1 2]", "NaN", "Infinity",
      // strings
      R"(["a\"b\\c\/d\b\f\n\r\t", "\u00e9\u20AC\uD83D\uDE00", "\u0000"])", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"",
      R"("\uD83D")", R"("\uDE00")", R"("\uD83Dx")", R"("\uD83D\u0041")", R"("\u12G4")", R"("\x")", "\"a\tb\"",
      "\"\xC0\xAF\"", "\"\xE0\x80\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"",
      "\"\xC3\"", "\"\x80\"", "\"abc",
      // structure
      "", " ", "{", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{1:2}", "{\"a\":1}}", "[1]]", "{} {}", "tru", "nulll",
      "\xEF\xBB{}", std::string("[1]\0", 4), std::string("[1] \0x", 6), std::string("[1\0]", 4), "[\"a\"] x",
  };
  for (const std::string& text : texts) {
    Recorder tree, fast;
    const bool treeOk = eng::Json::sax_parse(text, &tree);
    const bool fastOk = eng::ReadJsonEvents(text, fast);
    EXPECT_EQ(fastOk, treeOk) << text;
    EXPECT_EQ(fastOk, eng::ParseJson(text).has_value()) << text;
    // Compared only for accepted texts, since on a refused one the readers may have sent a
    // different number of events before noticing.
    if (treeOk) EXPECT_EQ(fast.events, tree.events) << text;
  }
}

// A handler that says stop ends the reading there.
TEST(JsonEventsTest, AHandlerThatStopsEndsTheReading) {
  // Hides the key function of Recorder instead of overriding it, which works because the reader
  // calls the handler by its own type.
  struct StopAtKey : Recorder {
    bool key(std::string&) { return false; }
  };
  StopAtKey h;
  EXPECT_FALSE(eng::ReadJsonEvents(R"([1, {"a": 2}, 3])", h));
  // The text itself is valid; the false comes from the handler. Nothing after the key is recorded,
  // neither the 2 nor the closing brackets.
  EXPECT_EQ(h.events, "[ u1 { ");
}

}  // namespace
