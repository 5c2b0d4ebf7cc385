#pragma once
// Scripts for the headless runner: one command per line, blank lines and
// lines starting with '#' ignored. The whole script is checked before anything
// runs; the commands live in one table (Script.cpp).
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Runner;

struct ScriptLine {
  int number = 0;            // 1-based line in the file
  std::string text;          // the line as written
  std::string command;       // first word
  std::vector<std::string> args;
};

struct ScriptError {
  int number = 0;
  std::string text;
  std::string reason;
};

struct Script {
  std::vector<ScriptLine> lines;
};

// Parses and checks a script; the first bad line is reported.
std::optional<Script> ParseScript(const std::string& text, ScriptError& error);
// Runs the lines in order against the runner; stops after "quit".
void RunScript(const Script& script, Runner& runner);
// Names of every command, in table order (for help texts).
std::vector<std::string> ScriptCommandNames();
