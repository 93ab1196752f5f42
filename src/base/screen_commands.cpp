/*
 * Sends command strings to a background-image driver by writing them one character at a time
 * through the BIOS video service, and builds the show-screen, load-library and form-screen
 * commands from a name. ShowMenuBackdrop sets the program's colours, homes and hides the cursor,
 * then shows the menu screen named in State(). PrintLines writes a list of lines downward from one
 * position.
 */
#include "base/screen_commands.h"

#include "pc/console.h"
#include "pc/screen_driver.h"
#include "pc/video.h"
#include "base/program_state.h"

void SendScreenCommand(const std::string& text) {
  // Each byte goes out with the same fixed attribute.
  for (char ch : text) VideoBiosWriteChar(static_cast<uint8_t>(ch), 7);
}

void ShowScreen(const std::string& name) { SendScreenCommand("~x:s=" + name + "/"); }
void LoadScreenLibrary(const std::string& library) { SendScreenCommand("~x:l=" + library + "/"); }

void ShowFormScreen(std::string name) {
  // One trailing slash is dropped so the command, which adds its own '/', never ends in "//".
  if (!name.empty() && name.back() == '/') name.pop_back();
  SendScreenCommand("~X:S=" + name + "/");
}

void ShowMenuBackdrop() {
  auto& s = State();
  ConsoleColor(s.foreColor, s.backColor);
  ConsoleLocate(1, 1);
  ConsoleShowCursor(false);
  ShowScreen(s.menuScreen);
  // The colours are set again after the driver command, so whatever is printed next starts from
  // the program's own colours.
  ConsoleColor(s.foreColor, s.backColor);
}

void PrintLines(int row, int col, std::initializer_list<const char*> lines) {
  for (const char* line : lines) {
    // The column stays fixed while the row goes down by one for each line.
    ConsoleLocate(row++, col);
    ConsolePrint(line);
  }
}
