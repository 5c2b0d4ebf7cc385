/*
 * Turns script text into checked lines and carries them out on a Runner. One table holds each
 * command's name, argument kinds, help text and action, and both parsing and running look commands
 * up in it by name and argument count. ParseScript gives up at the first bad line, so a script
 * with a mistake near its end runs nothing at all. The actions convert their arguments again
 * without checking them, so RunScript relies on lines that ParseScript has accepted. What fails
 * while running is printed, and the next line goes on.
 */
#include "Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "Runner.h"
#include "engine/Time.h"

namespace {

// A finite number within lo..hi (nan fails every comparison).
bool ParseNumber(const std::string& s, double lo, double hi, double& out) {
  // strtod on an empty string stops at the terminator and would pass as 0.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The whole word must be used up, so "5s" is refused. Infinity fails the upper limit. The output
  // is written even when the result is false, so callers must go by the result.
  return end && *end == '\0' && out >= lo && out <= hi;
}

bool ParseCount(const std::string& s, long long& out) {
  // The minus sign is refused up front, so even "-0" is not a count.
  if (s.empty() || s[0] == '-') return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so an old error would otherwise make a
  // good number fail.
  errno = 0;
  out = std::strtoll(s.c_str(), &end, 10);
  return end && *end == '\0' && errno == 0 && out >= 0 && out <= RunnerLimits::MaxFrames;
}

// Splits a line into words at blanks; a double-quoted stretch keeps its
// blanks and loses its quotes ("Potted Plant#0" is one word). False when a
// quote is left open.
bool SplitWords(const std::string& line, std::vector<std::string>& words) {
  std::string word;
  // inWord is kept apart from the word's text so that "" yields an empty argument instead of none.
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (c == '"') {
      // Quotes may open and close inside a word: a"b c"d becomes the single word ab cd. There is
      // no escape, so a word cannot contain a quote.
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has no guaranteed content, so it is cleared before the next word is
      // gathered.
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return !quoted;
}

// Seconds of frames to run, seconds to move the wall clock, a frame count, a
// coordinate, a name, a file path.
enum class Arg { Seconds, ClockSeconds, Count, Number, Word, Path };

// One form of a command. The number of args selects the form, and each kind selects the check made
// in ParseScript, so run may index the line's args up to that number. A new form needs its entry
// here and its action to agree on both.
struct Command {
  const char* name;
  std::vector<Arg> args;
  const char* help;
  std::function<void(Runner&, const ScriptLine&)> run;
};

// A limit as the README writes it: 1000000, not 1e+06.
std::string Plain(double v) {
  std::ostringstream out;
  // The default of six digits would print 3155760000, the clock limit, as 3.15576e+09.
  out.precision(15);
  out << v;
  return out.str();
}

// Has no error check of its own: text that is not a number would silently become 0, so it is meant
// for arguments that ParseNumber has passed.
double Num(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// A line that could not do what it says; the game carries on.
void Report(const ScriptLine& l, const std::string& reason) {
  std::cout << "line " << l.number << ": " << l.text << ": " << reason << std::endl;
}

// A finger on the screen for `seconds` (a tap: one frame); refused while a
// panel is open, since the world behind it does not take touches.
void TapAt(Runner& r, const ScriptLine& l, glm::vec2 point, double seconds) {
  // Asked once, before the finger goes down; a panel that opens during a long hold does not end
  // it.
  if (r.IsPanelOpen()) {
    Report(l, "a panel is open; the touch does not reach the world");
    return;
  }
  r.Touch(point, seconds);
}

// The one table of script commands.
const std::vector<Command>& Commands() {
  // Built on the first call and kept for the life of the program, so the pointers that FindCommand
  // hands out stay valid.
  static const std::vector<Command> table = {
      {"wait", {Arg::Seconds}, "wait S: run frames for S seconds",
       [](Runner& r, const ScriptLine& l) {
         if (!r.RunSeconds(Num(l.args[0]))) Report(l, "too many frames at this frame step; nothing run");
       }},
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
      {"advance-clock", {Arg::ClockSeconds}, "advance-clock S: move the wall clock S seconds (time away)",
       [](Runner& r, const ScriptLine& l) {
         // The amount itself was checked when the script was parsed. The clock can still refuse,
         // for instance after several long moves in a row.
         if (!r.AdvanceClock(Num(l.args[0])))
           Report(l, "the wall clock would pass the year " + std::to_string(eng::ClockLastYear) + "; not moved");
       }},
      {"press", {Arg::Word}, "press NAME: click the UI button on the object NAME",
       [](Runner& r, const ScriptLine& l) {
         if (!r.Press(l.args[0]))
           std::cout << "line " << l.number << ": " << l.text
                     << ": no visible, interactable button by that name; nothing pressed" << std::endl;
       }},
      {"look-at", {Arg::Word},
       "look-at NAME: turn the player's view onto the object NAME (\"Rack#0/shelf2\" names a part; "
       "quote a name with spaces)",
       [](Runner& r, const ScriptLine& l) {
         std::string blockedBy;
         // A blocked view is still a success: the player has turned, and only the obstacle is
         // reported.
         if (!r.LookAt(l.args[0], blockedBy))
           Report(l, "no object by that name in view of the player; nothing turned");
         else if (!blockedBy.empty())
           Report(l, "turned, but the view is blocked by " + blockedBy);
       }},
      {"move-to", {Arg::Number, Arg::Number}, "move-to X Z: put the player at X Z (metres) on the floor",
       [](Runner& r, const ScriptLine& l) {
         if (!r.MoveTo(static_cast<float>(Num(l.args[0])), static_cast<float>(Num(l.args[1]))))
           Report(l, "there is no player to move");
       }},
      {"set-slider", {Arg::Number}, "set-slider V: move the slider of the open panel to V, as a drag would",
       [](Runner& r, const ScriptLine& l) {
         std::string reason;
         if (!r.SetSlider(static_cast<float>(Num(l.args[0])), reason)) Report(l, reason);
       }},
      {"tap", {}, "tap: tap the middle of the screen",
       [](Runner& r, const ScriptLine& l) { TapAt(r, l, r.ScreenCentre(), 0.0); }},
      {"tap-at", {Arg::Number, Arg::Number}, "tap-at X Y: tap the screen at X Y (pixels from the top-left)",
       [](Runner& r, const ScriptLine& l) {
         TapAt(r, l, {static_cast<float>(Num(l.args[0])), static_cast<float>(Num(l.args[1]))}, 0.0);
       }},
      {"hold", {Arg::Seconds}, "hold S: put a finger on the middle of the screen for S seconds, then lift it",
       [](Runner& r, const ScriptLine& l) { TapAt(r, l, r.ScreenCentre(), Num(l.args[0])); }},
      // A panel's button held down (hold to repeat).
      {"hold", {Arg::Word, Arg::Seconds},
       "hold NAME S: hold the UI button on the object NAME down for S seconds, then lift the finger on it",
       [](Runner& r, const ScriptLine& l) {
         if (!r.HoldButton(l.args[0], Num(l.args[1])))
           Report(l, "no visible, interactable button by that name; nothing held");
       }},
      {"joystick", {Arg::Number, Arg::Number},
       "joystick X Y: hold the walking joystick at X (right) Y (forward), each -1..1; joystick 0 0 lets go",
       [](Runner& r, const ScriptLine& l) {
         // Only sets the stick and runs no frame, so the walking happens in the commands that
         // follow: "joystick 0 1" and then "wait 2" holds it forward for two seconds of frames.
         r.engine().input().SetJoystick({static_cast<float>(Num(l.args[0])), static_cast<float>(Num(l.args[1]))});
       }},
      {"key", {Arg::Word}, "key K: press and release key K (an action key presses its HUD button)",
       [](Runner& r, const ScriptLine& l) { r.Key(l.args[0]); }},
      {"spawn-customer", {}, "spawn-customer: put one customer on a street now",
       [](Runner& r, const ScriptLine& l) {
         if (!r.SpawnCustomer()) Report(l, "the game has no customers set up; nobody spawned");
       }},
      {"tap-counter-item", {Arg::Count},
       "tap-counter-item N: tap the Nth item lying on the cash counter (0 = the first put there)",
       [](Runner& r, const ScriptLine& l) {
         std::string reason;
         // The argument shares the Count kind with "frames", so parsing checks only that it is a
         // whole number within the frame limit. Whether such an item exists is known only when the
         // line runs.
         if (!r.TapCounterItem(std::strtoll(l.args[0].c_str(), nullptr, 10), reason)) Report(l, reason);
       }},
      {"dump", {Arg::Path}, "dump FILE: write the state dump to FILE",
       [](Runner& r, const ScriptLine& l) {
         if (!r.Dump(l.args[0]))
           std::cout << "line " << l.number << ": " << l.text << ": could not write the dump" << std::endl;
       }},
  };
  return table;
}

// A command may take more than one form ("hold S", "hold NAME S"): the form
// is the one with as many arguments as the line has.
const Command* FindCommand(const std::string& name, size_t argCount) {
  // Null means that no form fits both the name and the count. ParseScript asks IsCommand first to
  // tell a wrong name from a wrong number of arguments.
  for (const auto& c : Commands())
    if (name == c.name && c.args.size() == argCount) return &c;
  return nullptr;
}

bool IsCommand(const std::string& name) {
  for (const auto& c : Commands())
    if (name == c.name) return true;
  return false;
}

// Every form's usage, one after another.
std::string Usage(const std::string& name) {
  std::string usage;
  // For "hold" this gives the text of both forms joined by "; or ".
  for (const auto& c : Commands())
    if (name == c.name) usage += (usage.empty() ? "" : "; or ") + std::string(c.help);
  return usage;
}

}  // namespace

std::vector<std::string> ScriptCommandNames() {
  std::vector<std::string> names;
  // A name is compared only with the one before it, so the forms of one command must stay next to
  // each other in the table or the name is listed twice.
  for (const auto& c : Commands())
    if (names.empty() || names.back() != c.name) names.emplace_back(c.name);
  return names;
}

std::optional<Script> ParseScript(const std::string& text, ScriptError& error) {
  Script script;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Skipped lines are counted too, so the reported number matches the line in the script's text.
    ++number;
    // getline leaves the carriage return of a Windows line ending in place; dropping it keeps it
    // out of the text shown in reports.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    ScriptLine line;
    line.number = number;
    line.text = raw;
    auto first = raw.find_first_not_of(" \t");
    // A '#' marks a comment only as the first visible character. In "press A # note" the extra
    // words count as arguments, and the line fails with the usage text.
    if (first == std::string::npos || raw[first] == '#') continue;
    std::vector<std::string> words;
    if (!SplitWords(raw, words)) {
      error = {number, raw, "a quote is not closed"};
      return std::nullopt;
    }
    if (words.empty()) continue;  // only white space (a vertical tab, a form feed)
    line.command = words[0];
    line.args.assign(words.begin() + 1, words.end());
    // Fills in the error and returns an empty result, so each check below can leave the function
    // in one statement.
    auto fail = [&](const std::string& reason) {
      error = {number, raw, reason};
      return std::nullopt;
    };
    if (!IsCommand(line.command)) return fail("unknown command '" + line.command + "'");
    const Command* cmd = FindCommand(line.command, line.args.size());
    if (!cmd) return fail("usage: " + Usage(line.command));
    // The parsed numbers are thrown away and the words are kept, since the actions read them
    // again. Word and Path arguments have no check here, so a missing object or an unwritable file
    // shows only when the line runs.
    for (size_t i = 0; i < cmd->args.size(); ++i) {
      const std::string& a = line.args[i];
      double d;
      long long n;
      constexpr double maxXY = RunnerLimits::MaxCoordinate;
      if (cmd->args[i] == Arg::Seconds && !ParseNumber(a, 0, RunnerLimits::MaxSeconds, d))
        return fail("'" + a + "' is not a number of seconds from 0 to " + Plain(RunnerLimits::MaxSeconds));
      if (cmd->args[i] == Arg::ClockSeconds && !ParseNumber(a, 0, RunnerLimits::MaxClockAdvance, d))
        return fail("'" + a + "' is not a number of seconds from 0 to " + Plain(RunnerLimits::MaxClockAdvance) +
                    " (100 years)");
      if (cmd->args[i] == Arg::Count && !ParseCount(a, n))
        return fail("'" + a + "' is not a frame count from 0 to " + std::to_string(RunnerLimits::MaxFrames));
      if (cmd->args[i] == Arg::Number && !ParseNumber(a, -maxXY, maxXY, d))
        return fail("'" + a + "' is not a number from " + Plain(-maxXY) + " to " + Plain(maxXY));
    }
    script.lines.push_back(std::move(line));
  }
  return script;
}

void RunScript(const Script& script, Runner& runner) {
  for (const auto& line : script.lines) {
    // Checked before each line, so a "quit" line or a stop request drops the rest. A runner that
    // has not been started counts as stopped and runs nothing.
    if (runner.stopped()) return;
    // The lookup is not tested for null: ParseScript keeps only lines for which the same lookup
    // succeeded.
    FindCommand(line.command, line.args.size())->run(runner, line);
  }
}
