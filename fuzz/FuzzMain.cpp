// The mutation loop that drives a loader harness when it is built with g++
// (clang's libFuzzer brings its own). Every harness defines
// LLVMFuzzerTestOneInput. The loop starts from the corpus files, mutates
// (bit flips, byte changes, inserted and removed runs, copied runs, splices
// of two inputs, interesting numbers and JSON tokens), and keeps an input that
// reaches code no earlier input reached (edge coverage from
// -fsanitize-coverage=trace-pc). Its randomness comes from its own seeded
// generator, so a run is repeatable from its seed.
//
//   harness CORPUS_DIR [SECONDS] [CRASH_DIR] [SEED]
//   harness --run FILE...      runs the given inputs once each (a crash's replay)
//
// An input that crashes (AddressSanitizer, UndefinedBehaviorSanitizer or a
// signal) is written to CRASH_DIR/crash-<hash> before the process dies; the
// last line printed is "fuzz: <execs> execs, <n> corpus, 0 crashes" at the end
// of a clean run, "fuzz: <execs> execs, then a crash" after a crash.
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <csignal>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

constexpr size_t kMapSize = 1 << 16;
uint8_t g_map[kMapSize];
uintptr_t g_previous = 0;

std::string g_current;  // the input being run
uint64_t g_execs = 0;  // mutated inputs run so far
std::string g_crashDir = "crashes";

void SaveCurrentInput() {
  std::error_code ec;
  std::filesystem::create_directories(g_crashDir, ec);
  std::string name = g_crashDir + "/crash-" + std::to_string(std::hash<std::string>{}(g_current));
  if (FILE* f = std::fopen(name.c_str(), "wb")) {
    std::fwrite(g_current.data(), 1, g_current.size(), f);
    std::fclose(f);
  }
  std::fprintf(stderr, "fuzz: crashing input written to %s\n", name.c_str());
  std::fprintf(stderr, "fuzz: %llu execs, then a crash\n", static_cast<unsigned long long>(g_execs));
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const char* const kTokens[] = {"{", "}", "[", "]", ",", ":", "\"", "null", "true", "false", "0", "-1", "1e309",
                               "-0", "2147483648", "-2147483649", "4294967296", "NaN", "\"\"", "{}", "[]",
                               "1.5", "9999999999999999999", "\\u0000", "\\ud800", "\xff", "\n", " "};
const char* const kNumbers[] = {"0", "-1", "1", "255", "65535", "2147483647", "-2147483648", "3.4e38", "1e-45",
                                "100000000", "-100000000", "0.0001"};

struct Mutator {
  std::mt19937_64 random;
  size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(random() % n); }

  std::string Mutate(std::string s, const std::vector<std::string>& corpus) {
    int rounds = 1 + static_cast<int>(Below(4));
    for (int r = 0; r < rounds; ++r) {
      switch (Below(9)) {
        case 0:  // flip a bit
          if (!s.empty()) s[Below(s.size())] ^= static_cast<char>(1u << Below(8));
          break;
        case 1:  // set a byte
          if (!s.empty()) s[Below(s.size())] = static_cast<char>(Below(256));
          break;
        case 2: {  // remove a run
          if (s.empty()) break;
          size_t at = Below(s.size());
          s.erase(at, 1 + Below(std::min<size_t>(16, s.size() - at)));
          break;
        }
        case 3: {  // insert random bytes
          size_t at = Below(s.size() + 1), n = 1 + Below(8);
          std::string run;
          for (size_t i = 0; i < n; ++i) run.push_back(static_cast<char>(Below(256)));
          s.insert(at, run);
          break;
        }
        case 4: {  // copy a run elsewhere
          if (s.empty()) break;
          size_t from = Below(s.size()), n = 1 + Below(std::min<size_t>(64, s.size() - from));
          s.insert(Below(s.size() + 1), s.substr(from, n));
          break;
        }
        case 5:  // a JSON token
          s.insert(Below(s.size() + 1), kTokens[Below(std::size(kTokens))]);
          break;
        case 6: {  // replace a number with an interesting one
          size_t at = Below(s.size() + 1);
          size_t begin = s.find_first_of("-0123456789", at);
          if (begin == std::string::npos) break;
          size_t end = s.find_first_not_of("-+.eE0123456789", begin);
          s.replace(begin, (end == std::string::npos ? s.size() : end) - begin, kNumbers[Below(std::size(kNumbers))]);
          break;
        }
        case 7: {  // splice with another input
          if (corpus.empty()) break;
          const std::string& other = corpus[Below(corpus.size())];
          size_t cut = Below(s.size() + 1), from = Below(other.size() + 1);
          s = s.substr(0, cut) + other.substr(from);
          break;
        }
        case 8: {  // cut the tail (a short write)
          if (!s.empty()) s.resize(Below(s.size()));
          break;
        }
      }
    }
    if (s.size() > (1u << 20)) s.resize(1u << 20);
    return s;
  }
};

int Run(const std::string& input) {
  g_current = input;
  return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

// Marks the edges the last run reached; true when one was never seen before.
bool NewCoverage(std::vector<uint8_t>& seen) {
  bool fresh = false;
  for (size_t i = 0; i < kMapSize; ++i) {
    if (g_map[i] && !seen[i]) {
      seen[i] = 1;
      fresh = true;
    }
  }
  std::memset(g_map, 0, sizeof g_map);
  return fresh;
}

// UndefinedBehaviorSanitizer stops the program without the death callback:
// with abort_on_error it raises SIGABRT, and the handler keeps the input.
void OnAbort(int) {
  SaveCurrentInput();
  std::signal(SIGABRT, SIG_DFL);
  std::raise(SIGABRT);
}

}  // namespace

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:abort_on_error=1"; }

extern "C" __attribute__((no_sanitize_coverage)) void __sanitizer_cov_trace_pc() {
  uintptr_t pc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  g_map[(pc ^ g_previous) & (kMapSize - 1)] = 1;
  g_previous = pc >> 1;
}

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  __sanitizer_set_death_callback(SaveCurrentInput);
  std::signal(SIGABRT, OnAbort);
  if (argc >= 3 && std::string(argv[1]) == "--run") {
    for (int i = 2; i < argc; ++i) {
      std::fprintf(stderr, "fuzz: running %s\n", argv[i]);
      Run(ReadFile(argv[i]));
    }
    std::fprintf(stderr, "fuzz: %d inputs ran without a crash\n", argc - 2);
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR [SECONDS] [CRASH_DIR] [SEED] | --run FILE...\n", argv[0]);
    return 2;
  }
  const double seconds = argc > 2 ? std::atof(argv[2]) : 60.0;
  if (argc > 3) g_crashDir = argv[3];
  Mutator mutator{std::mt19937_64(argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1)};

  std::vector<std::string> corpus;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1], ec))
    if (entry.is_regular_file()) corpus.push_back(ReadFile(entry.path()));
  if (corpus.empty()) corpus.push_back("");
  std::vector<uint8_t> seen(kMapSize, 0);
  for (const std::string& input : corpus) {
    Run(input);
    NewCoverage(seen);
  }

  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  uint64_t& execs = g_execs;
  double lastReport = 0.0;
  while (elapsed() < seconds) {
    std::string input = mutator.Mutate(corpus[mutator.Below(corpus.size())], corpus);
    Run(input);
    ++execs;
    if (NewCoverage(seen)) corpus.push_back(std::move(input));
    if (elapsed() - lastReport >= 30.0) {
      lastReport = elapsed();
      std::fprintf(stderr, "fuzz: %.0f s, %llu execs, %zu corpus\n", lastReport,
                   static_cast<unsigned long long>(execs), corpus.size());
    }
  }
  std::fprintf(stderr, "fuzz: %llu execs, %zu corpus, 0 crashes\n", static_cast<unsigned long long>(execs),
               corpus.size());
  return 0;
}
