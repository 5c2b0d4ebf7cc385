#include "Script.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "Runner.h"

namespace {

bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

bool ParseCount(const std::string& s, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return end && *end == '\0' && out >= 0;
}

enum class Arg { Seconds, Count, Word, Path };

struct Command {
  const char* name;
  std::vector<Arg> args;
  const char* help;
  std::function<void(Runner&, const ScriptLine&)> run;
};

double Num(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// The one table of script commands.
const std::vector<Command>& Commands() {
  static const std::vector<Command> table = {
      {"wait", {Arg::Seconds}, "wait S: run frames for S seconds",
       [](Runner& r, const ScriptLine& l) { r.RunSeconds(Num(l.args[0])); }},
      {"frames", {Arg::Count}, "frames N: run N frames",
       [](Runner& r, const ScriptLine& l) { r.RunFrames(std::strtoll(l.args[0].c_str(), nullptr, 10)); }},
      {"pause", {}, "pause: the application is paused", [](Runner& r, const ScriptLine&) { r.engine().Pause(); }},
      {"resume", {}, "resume: the application resumes", [](Runner& r, const ScriptLine&) { r.engine().Resume(); }},
      {"focus-lost", {}, "focus-lost: the window loses focus",
       [](Runner& r, const ScriptLine&) { r.engine().FocusLost(); }},
      {"focus-gained", {}, "focus-gained: the window gains focus",
       [](Runner& r, const ScriptLine&) { r.engine().FocusGained(); }},
      {"quit", {}, "quit: quit as the application would (saving)",
       [](Runner& r, const ScriptLine&) { r.Quit(); }},
      {"advance-clock", {Arg::Seconds}, "advance-clock S: move the wall clock S seconds (time away)",
       [](Runner& r, const ScriptLine& l) { r.AdvanceClock(Num(l.args[0])); }},
      {"press", {Arg::Word}, "press NAME: click the UI button on the object NAME",
       [](Runner& r, const ScriptLine& l) {
         if (!r.Press(l.args[0]))
           std::cout << "line " << l.number << ": " << l.text
                     << ": no visible, interactable button by that name; nothing pressed" << std::endl;
       }},
      {"dump", {Arg::Path}, "dump FILE: write the state dump to FILE",
       [](Runner& r, const ScriptLine& l) {
         if (!r.Dump(l.args[0]))
           std::cout << "line " << l.number << ": " << l.text << ": could not write the dump" << std::endl;
       }},
  };
  return table;
}

const Command* FindCommand(const std::string& name) {
  for (const auto& c : Commands())
    if (name == c.name) return &c;
  return nullptr;
}

}  // namespace

std::vector<std::string> ScriptCommandNames() {
  std::vector<std::string> names;
  for (const auto& c : Commands()) names.emplace_back(c.name);
  return names;
}

std::optional<Script> ParseScript(const std::string& text, ScriptError& error) {
  Script script;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::istringstream words(raw);
    ScriptLine line;
    line.number = number;
    line.text = raw;
    if (!(words >> line.command) || line.command[0] == '#') continue;
    std::string w;
    while (words >> w) line.args.push_back(w);
    const Command* cmd = FindCommand(line.command);
    auto fail = [&](const std::string& reason) {
      error = {number, raw, reason};
      return std::nullopt;
    };
    if (!cmd) return fail("unknown command '" + line.command + "'");
    if (line.args.size() != cmd->args.size()) return fail(std::string("usage: ") + cmd->help);
    for (size_t i = 0; i < cmd->args.size(); ++i) {
      double d;
      long long n;
      if (cmd->args[i] == Arg::Seconds && (!ParseNumber(line.args[i], d) || d < 0))
        return fail("'" + line.args[i] + "' is not a number of seconds");
      if (cmd->args[i] == Arg::Count && !ParseCount(line.args[i], n))
        return fail("'" + line.args[i] + "' is not a frame count");
    }
    script.lines.push_back(std::move(line));
  }
  return script;
}

void RunScript(const Script& script, Runner& runner) {
  for (const auto& line : script.lines) {
    if (runner.stopped()) return;
    FindCommand(line.command)->run(runner, line);
  }
}
