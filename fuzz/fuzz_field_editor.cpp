// Key sequences into the three forms of the field editor.
#include "forms/field_editor.h"
#include "forms/forms.h"
#include "fuzz/fuzz_support.h"
#include "kit/window.h"
#include "base/program_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte chooses the form, so empty input has nothing to run.
  if (size < 1) return 0;
  Session s;
  INITWIND(1, 2, 8, 1, 1);
  CurrentLeague().teamCount = 12;
  // Byte 7 gives form 1 + 7 % 3 = 2, and its bit 4 (7 & 4) sets the flag passed to EditForm.
  int form = 1 + data[0] % 3;
  for (auto& k : KeysFrom(data + 1, size - 1)) s.term.Key(k);
  try {
    FormVariables vars;
    EditForm(vars, form, (data[0] & 4) != 0);
  } catch (const ScriptEnded&) {
  } catch (const ProgramEnd& end) {
    KitFault(end);
  }
  // However the keys ended, any editor text longer than 80 characters traps.
  for (auto& t : Editor().texts)
    if (t.size() > 80) __builtin_trap();
  return 0;
}
