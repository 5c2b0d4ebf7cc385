#pragma once
// JsonEvents: a fast reader of JSON text that calls a handler for each event
// (the method names of nlohmann's SAX interface; a float comes with its text
// as a std::string_view), for files too
// large to read through a tree. It takes exactly the texts eng::ParseJson
// takes and gives the same values:
//   - strict JSON: one value, then only whitespace (or a NUL byte, which ends
//     the text there); an optional UTF-8 byte order mark first;
//   - strings: valid UTF-8 only, no control characters, the JSON escapes
//     (\uXXXX surrogates in pairs);
//   - numbers: an integer that fits 64 bits is number_unsigned (no sign) or
//     number_integer (with "-"); any other number is number_float (a 32-bit
//     float, correctly rounded), and one beyond the float range is an error.
// Nesting is kept on a list, not the call stack. Nothing throws; false when
// the text is not JSON or a handler call returned false.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

template <class Handler>
class JsonEventReader {
 public:
  JsonEventReader(std::string_view text, Handler& handler)
      : _p(text.data()), _end(text.data() + text.size()), _handler(handler) {}

  bool Run() {
    if (_end - _p >= 3 && Byte(0) == 0xEF && Byte(1) == 0xBB && Byte(2) == 0xBF) _p += 3;
    std::vector<bool> inObject;  // per open bracket: an object (else an array)
    for (;;) {
      // A value is due.
      SkipSpace();
      if (_p == _end) return false;
      const char c = *_p;
      bool opened = false;
      if (c == '{' || c == '[') {
        const bool object = c == '{';
        ++_p;
        if (!(object ? _handler.start_object(static_cast<std::size_t>(-1))
                     : _handler.start_array(static_cast<std::size_t>(-1))))
          return false;
        SkipSpace();
        if (_p < _end && *_p == (object ? '}' : ']')) {
          ++_p;
          if (!(object ? _handler.end_object() : _handler.end_array())) return false;
        } else {
          inObject.push_back(object);
          if (object && !Key()) return false;
          opened = true;
        }
      } else if (!Scalar()) {
        return false;
      }
      if (opened) continue;
      // After a value: a comma, a closing bracket, or the end of the text.
      bool more = false;
      while (!more) {
        SkipSpace();
        // As the tree parser, a NUL after the value ends the text.
        if (inObject.empty()) return _p == _end || *_p == '\0';
        if (_p == _end) return false;
        const char d = *_p++;
        const bool object = inObject.back();
        if (d == ',') {
          if (object && !Key()) return false;
          more = true;
        } else if (d == (object ? '}' : ']')) {
          inObject.pop_back();
          if (!(object ? _handler.end_object() : _handler.end_array())) return false;
        } else {
          return false;
        }
      }
    }
  }

 private:
  unsigned char Byte(std::ptrdiff_t i) const { return static_cast<unsigned char>(_p[i]); }

  void SkipSpace() {
    while (_p < _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
  }

  // A key and its colon.
  bool Key() {
    SkipSpace();
    if (_p == _end || *_p != '"' || !String(_text)) return false;
    if (!_handler.key(_text)) return false;
    SkipSpace();
    if (_p == _end || *_p != ':') return false;
    ++_p;
    return true;
  }

  bool Literal(std::string_view word) {
    if (static_cast<std::size_t>(_end - _p) < word.size() || std::string_view(_p, word.size()) != word) return false;
    _p += word.size();
    return true;
  }

  bool Scalar() {
    switch (*_p) {
      case '"':
        return String(_text) && _handler.string(_text);
      case 't':
        return Literal("true") && _handler.boolean(true);
      case 'f':
        return Literal("false") && _handler.boolean(false);
      case 'n':
        return Literal("null") && _handler.null();
      default:
        return Number();
    }
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  bool Number() {
    const char* start = _p;
    const bool negative = _p < _end && *_p == '-';
    if (negative) ++_p;
    if (_p == _end || !Digit(*_p)) return false;
    if (*_p == '0')
      ++_p;
    else
      while (_p < _end && Digit(*_p)) ++_p;
    bool whole = true;
    if (_p < _end && *_p == '.') {
      whole = false;
      ++_p;
      if (_p == _end || !Digit(*_p)) return false;
      while (_p < _end && Digit(*_p)) ++_p;
    }
    if (_p < _end && (*_p == 'e' || *_p == 'E')) {
      whole = false;
      ++_p;
      if (_p < _end && (*_p == '+' || *_p == '-')) ++_p;
      if (_p == _end || !Digit(*_p)) return false;
      while (_p < _end && Digit(*_p)) ++_p;
    }
    if (whole) {
      // An integer beyond 64 bits reads as a float.
      if (negative) {
        int64_t i = 0;
        if (std::from_chars(start, _p, i).ec == std::errc()) return _handler.number_integer(i);
      } else {
        uint64_t u = 0;
        if (std::from_chars(start, _p, u).ec == std::errc()) return _handler.number_unsigned(u);
      }
    }
    float f = 0.0f;
    auto result = std::from_chars(start, _p, f);
    if (result.ec == std::errc::result_out_of_range) {
      // Too small (it rounds to a tiny or zero float) or too large (an
      // error below): strtof gives the rounded value. The game keeps the C
      // locale, so its decimal point is ".".
      _number.assign(start, _p);
      f = std::strtof(_number.c_str(), nullptr);
    } else if (result.ec != std::errc()) {
      return false;
    }
    if (!std::isfinite(f)) return false;
    return _handler.number_float(f, std::string_view(start, static_cast<std::size_t>(_p - start)));
  }

  // A string from its opening quote, into out.
  bool String(std::string& out) {
    ++_p;
    out.clear();
    const char* run = _p;
    for (;;) {
      if (_p == _end) return false;
      const unsigned char c = Byte(0);
      if (c == '"') {
        out.append(run, _p);
        ++_p;
        return true;
      }
      if (c == '\\') {
        out.append(run, _p);
        ++_p;
        if (!Escape(out)) return false;
        run = _p;
      } else if (c < 0x20) {
        return false;
      } else if (c < 0x80) {
        ++_p;
      } else if (!Utf8()) {
        return false;
      }
    }
  }

  // One multi-byte UTF-8 character: no overlong forms, no surrogates, nothing past U+10FFFF.
  bool Utf8() {
    const unsigned char c = Byte(0);
    int follow = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      follow = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      follow = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      follow = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (_end - _p <= follow) return false;
    for (int i = 1; i <= follow; ++i) {
      const unsigned char b = Byte(i);
      if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) return false;
    }
    _p += follow + 1;
    return true;
  }

  bool Hex4(uint32_t& out) {
    if (_end - _p < 4) return false;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = _p[i];
      v <<= 4;
      if (h >= '0' && h <= '9')
        v |= static_cast<uint32_t>(h - '0');
      else if (h >= 'a' && h <= 'f')
        v |= static_cast<uint32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        v |= static_cast<uint32_t>(h - 'A' + 10);
      else
        return false;
    }
    _p += 4;
    out = v;
    return true;
  }

  // One escape, after its backslash.
  bool Escape(std::string& out) {
    if (_p == _end) return false;
    const char e = *_p++;
    switch (e) {
      case '"':
      case '\\':
      case '/':
        out.push_back(e);
        return true;
      case 'b':
        out.push_back('\b');
        return true;
      case 'f':
        out.push_back('\f');
        return true;
      case 'n':
        out.push_back('\n');
        return true;
      case 'r':
        out.push_back('\r');
        return true;
      case 't':
        out.push_back('\t');
        return true;
      case 'u':
        break;
      default:
        return false;
    }
    uint32_t code = 0;
    if (!Hex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      uint32_t low = 0;
      if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') return false;
      _p += 2;
      if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    return true;
  }

  const char* _p;
  const char* _end;
  Handler& _handler;
  std::string _text;    // the current key or string
  std::string _number;  // a float's text, when strtof needs it
};

// Reads text, calling handler for each event (see the banner).
template <class Handler>
bool ReadJsonEvents(std::string_view text, Handler& handler) {
  return JsonEventReader<Handler>(text, handler).Run();
}

}  // namespace eng
