#pragma once
// Log: the game's one logger (spdlog). Problems are reported here with the
// game's fixed texts; tests and the state dump read the captured lines back.
#include <fmt/format.h>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

const char* LogLevelName(LogLevel level);

namespace Log {
// Writes one line. Thread-safe; capture keeps the newest 5,000 lines at Info
// and above (and Debug lines when debug capture is on).
void Write(LogLevel level, const std::string& text);
inline void Debug(const std::string& text) { Write(LogLevel::Debug, text); }
inline void Info(const std::string& text) { Write(LogLevel::Info, text); }
inline void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
inline void Error(const std::string& text) { Write(LogLevel::Error, text); }

// Lines captured since the last ClearCaptured() (the newest 5,000), in order.
std::vector<LogLine> Captured();
void ClearCaptured();
// Debug lines are captured too when on (off by default: they are chatty).
void SetCaptureDebug(bool on);
// Silences the console sink (tests keep their output readable).
void SetConsoleEnabled(bool on);
// True when a captured line has exactly this text (at any level).
bool HasLine(const std::string& text);
}  // namespace Log

}  // namespace eng
