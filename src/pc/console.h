#pragma once
#include <cstdint>
#include <string_view>

// Text output in the manner of BASIC: COLOR, LOCATE, PRINT, CLS.
void ConsoleColor(int fore, int back);  // fore 16-31 blinks
void ConsoleSetAttr(uint8_t attr);
void ConsoleLocate(int row, int col);
void ConsolePrint(std::string_view text);  // at the cursor; the cursor follows
void ConsoleCls();
void ConsoleShowCursor(bool visible);
void ConsoleCursorShape(int startLine, int endLine);
// Shows the grid on the terminal now, without waiting for a key.
void ConsoleShow();
void ResetConsole();
