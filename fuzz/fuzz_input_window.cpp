// Key sequences into the input window, in every mode it takes.
#include "forms/input_window.h"
#include "fuzz/fuzz_support.h"
#include "kit/window.h"

// Three header bytes pick the mode, width and frame, and the rest become keys, so inputs shorter
// than three bytes are skipped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static const char* const kModes[] = {"A", "U", "L", "0", "2", "6", "P0", "3P", "D"};
  std::string mode = kModes[data[0] % 9];
  int width = 1 + data[1] % 15;
  if (mode == "D") width = (data[1] & 1) ? 8 : 10;
  // Modes holding a digit get a width of at least that digit plus one: mode "6" with width 5 needs
  // 7, so width becomes 8, and "3P" reads its last character 'P', so its width is always 8.
  if (mode.find_first_of("0123456") != std::string::npos && width < (mode.back() - '0') + 1) width = 8;
  int frame = data[2] % 3 == 0 ? 0 : data[2] % 3 == 1 ? 1 : 102;
  Session s;
  INITWIND(1, 2, 8, 1, 1);
  for (auto& k : KeysFrom(data + 3, size - 3)) s.term.Key(k);
  // The key script ends with Escape after the fuzzed keys.
  s.term.Type("\x1b");
  std::string allowed = (data[2] & 8) ? "ABC123" : "", answer = (data[2] & 16) ? "12" : "";
  // ScriptEnded is an expected end of the keys, but a ProgramEnd from the kit is turned into a
  // crash.
  try {
    INPTWIND("Answer: ", mode, 5, 5, width, 15 + ((data[2] & 32) ? 1000 : 0), allowed, answer, frame);
  } catch (const ScriptEnded&) {
  } catch (const ProgramEnd& end) {
    KitFault(end);
  }
  return 0;
}
