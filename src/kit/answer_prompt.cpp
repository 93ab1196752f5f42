#include "kit/answer_prompt.h"

#include "kit/window.h"
#include "pc/keyboard.h"
#include "text/text.h"

void GETANS(const std::string& prompt, const std::string& allowed, std::string& answer, int& row, int& col,
            int attr, int border) {
  int len = static_cast<int>(prompt.size());
  int rows = border == 0 ? 1 : 3;
  int width = border == 0 ? len : len + 4;
  Kit().context = kitctx::kAnswerPrompt;
  OPENWIND(21, prompt, row, col, width, rows, attr % 255, border);
  WINDBELL();
  std::string upperAllowed;
  for (char c : allowed) upperAllowed += UpperAscii(c);
  bool done = false;
  while (!done) {
    // The prompt reads a key's last code: an extended key answers with its
    // letter where that is allowed, as on the PC.
    char k = UpperAscii(static_cast<char>(KeyWait().LastCode()));
    if (k == 27) {
      answer = std::string(1, '\x1b');
    } else if (allowed.empty()) {
      answer = "";
    } else if (k != '\0' && upperAllowed.find(k) != std::string::npos) {
      answer = std::string(1, k);
    } else {
      continue;
    }
    done = true;
  }
  CLOSWIND(21, 1);
}
