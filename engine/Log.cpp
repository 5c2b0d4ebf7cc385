/*
 * Sends each line through one spdlog logger to two sinks: a coloured stderr console and an
 * in-memory capture that can be queried. The logger passes every level on and the sinks do the
 * filtering, so muting the console loses no captured lines. The captured deque is shared between
 * threads, and every access to it holds g_captureMutex.
 */
#include "engine/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <deque>

namespace eng {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

namespace {

std::mutex g_captureMutex;
// Only the newest lines are kept, so a session of many days holds a bounded log.
constexpr size_t kMaxCaptured = 5000;
std::deque<LogLine> g_captured;
std::atomic<bool> g_captureDebug{false};

LogLevel FromSpd(spdlog::level::level_enum l) {
  switch (l) {
    case spdlog::level::trace:
    case spdlog::level::debug: return LogLevel::Debug;
    case spdlog::level::info: return LogLevel::Info;
    case spdlog::level::warn: return LogLevel::Warning;
    // Error, critical and anything else land here, so a critical line is stored as Error.
    default: return LogLevel::Error;
  }
}

// spdlog 1.10 has no callback sink; this one keeps lines for tests and the dump.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    LogLevel level = FromSpd(msg.level);
    if (level == LogLevel::Debug && !g_captureDebug.load()) return;
    // The base sink's own mutex only serialises writers. Readers such as Captured reach the deque
    // from outside the sink, so it needs this second lock.
    std::lock_guard<std::mutex> lock(g_captureMutex);
    // The payload is a view that ends with this call, so its text is copied. It is the bare
    // message without the "[%l]" prefix, which is why HasLine can compare exact texts.
    g_captured.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    if (g_captured.size() > kMaxCaptured) g_captured.pop_front();
  }
  void flush_() override {}
};

struct Loggers {
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
  std::shared_ptr<CaptureSink> capture;
  std::shared_ptr<spdlog::logger> logger;
  Loggers() {
    console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    console->set_level(spdlog::level::info);
    capture = std::make_shared<CaptureSink>();
    capture->set_level(spdlog::level::trace);
    logger = std::make_shared<spdlog::logger>("shop", spdlog::sinks_init_list{console, capture});
    // A new spdlog logger starts at info, which would drop debug lines before the capture sink
    // could see them.
    logger->set_level(spdlog::level::trace);
    logger->set_pattern("[%l] %v");
  }
};

Loggers& Get() {
  static Loggers loggers;
  return loggers;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

namespace Log {

// The text goes in as an argument, not as the format string, so braces in it are written
// literally.
void Write(LogLevel level, const std::string& text) { Get().logger->log(ToSpd(level), "{}", text); }

std::vector<LogLine> Captured() {
  std::lock_guard<std::mutex> lock(g_captureMutex);
  return {g_captured.begin(), g_captured.end()};
}

void ClearCaptured() {
  std::lock_guard<std::mutex> lock(g_captureMutex);
  g_captured.clear();
}

void SetCaptureDebug(bool on) { g_captureDebug = on; }

void SetConsoleEnabled(bool on) {
  Get().console->set_level(on ? spdlog::level::info : spdlog::level::off);
}

bool HasLine(const std::string& text) {
  std::lock_guard<std::mutex> lock(g_captureMutex);
  return std::any_of(g_captured.begin(), g_captured.end(),
                     [&](const LogLine& l) { return l.text == text; });
}

}  // namespace Log
}  // namespace eng
