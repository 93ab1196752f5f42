// Key sequences into the pick list, with any item count, page size and mode.
#include "fuzz/fuzz_support.h"
#include "kit/pick_list.h"
#include "kit/window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static const char* const kModes[] = {"", "A", "S", "M", "V", "SA"};
  int count = 1 + data[0] % 60;
  int rows = 3 + data[1] % 20;
  std::string options = kModes[data[2] % 6];
  int border = (data[2] & 16) ? 122 : 1;
  // A border of 100 or more needs at least five rows, so with border 122 and data[1] % 20 == 0 the
  // rows go from 3 to 5.
  if (border >= 100 && rows < 5) rows = 5;
  Session s;
  INITWIND(1, 2, 8, 1, 1);
  std::vector<std::string> items;
  for (int i = 1; i <= count; ++i)
    items.push_back(i % 7 == 3 ? "-" : (i % 5 == 0 ? " it@em " : "Item ") + std::to_string(i));
  int row = 2, col = 10;
  OPENWIND(3, "List", row, col, 5 + data[1] % 60, rows, 0x1F, border);
  for (auto& k : KeysFrom(data + 3, size - 3)) s.term.Key(k);
  // The starting selection runs from 0 to 69 and can lie past the item count.
  int selection = data[0] % 70;
  try {
    SCRLWIND(items, count, options, selection, (data[2] & 32) ? 0x4E : 0);
  } catch (const ScriptEnded&) {
  } catch (const ProgramEnd& end) {
    KitFault(end);
  }
  // Whatever the start and the keys, the selection left by SCRLWIND must lie within -1..count, or
  // the run crashes.
  if (selection < -1 || selection > count) __builtin_trap();
  return 0;
}
