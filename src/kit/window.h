#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/video.h"

// The window manager: numbered text windows with frames, titles, shadows
// and saved backgrounds; printing into the active window; the kit's error box.

struct WindowRecord {
  int16_t top = 0, left = 0, width = 0, height = 0;  // the saved rectangle
  int16_t curAttr = 0, openAttr = 0, border = 0, shadow = 0;
};

struct ActiveWindow {
  int printTop = 0, printLeft = 0, width = 0, rows = 0;
  int curAttr = 0, openAttr = 0, border = 0;
};

namespace kitctx {
constexpr int kApplication = 0, kInputWindow = 3, kAnswerPrompt = 4;
}

struct KitState {
  bool initialised = false;
  int active = -1;
  int previous = -1;
  int context = kitctx::kApplication;
  int signalMode = 0;
  int writeMode = 0;
  int shadowAttr = 0;
  int colourFlag = 0;
  char decimal = '.';
  std::array<WindowRecord, 23> table{};
  std::array<std::vector<Cell>, 23> buffers{};
  ActiveWindow act{};
  int printSetting = 0;
  int hotAttr = 0;
  int errorNumber = 0;
};

KitState& Kit();
void ResetKit();

void INITWIND(int writeMode, int signalMode, int shadowAttr, int colourFlag, int decimalFlag);
void OPENWIND(int window, const std::string& title, int& row, int& col, int width, int rows,
              int attr, int border);
void CLOSWIND(int window, int forget);
void SELWIND(int window);
void WINDBELL();
void PRINTW(const std::string& text, int row, int col);
void LINEW(int row, int lineType);
void COLRWIND(int attr);
[[noreturn]] void WINDERR(int context, int window = 0);

// The box WINDERR draws, without ending anything: for tests and for the error itself.
std::string KitErrorLine(int context, int window);
