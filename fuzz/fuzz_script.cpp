// Script files for the headless runner: parsed and checked line by line.
#include <cstdint>
#include <string>

#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScriptError error;
  auto script = ParseScript(std::string(reinterpret_cast<const char*>(data), size), error);
  if (script) (void)script->lines.size();
  return 0;
}
