// Whatever "hitbook.cfg" holds, start-up reaches the main menu or the failure stop.
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Session s;
  s.dir.Write("hitbook.cfg", std::string(reinterpret_cast<const char*>(data), size));
  s.term.Type(" 7S\r");
  RunResult r = s.Run();
  if (r.exitCode != -1 && r.exitCode != 1) __builtin_trap();
  return 0;
}
