/*
 * Stands in for a resident image driver: each character written at the cursor is stored in the
 * grid and also fed to a small command scanner. A '~' starts collecting, a '/' ends the command
 * once at least six characters are held, and Execute then either marks the built-in library loaded
 * or copies a named image over the whole grid.
 */
#include "pc/screen_driver.h"

#include <string>

#include "pc/screen_library.h"
#include "pc/video.h"

namespace {
// The command so far, from its '~'; collecting says one is open, and libraryLoaded stays set until
// ResetScreenDriver.
std::string pending;
bool collecting = false;
bool libraryLoaded = false;

// Ignores ASCII case by setting bit 0x20 on both sides before comparing.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

void Execute() {
  // The first five characters are the verb and the name runs to just before the closing '/':
  // "~x:s=MENU/" gives the name "MENU".
  std::string_view verb = std::string_view(pending).substr(0, 5);
  std::string name = pending.substr(5, pending.size() - 6);
  if (verb == "~x:l=") {
    libraryLoaded = libraryLoaded || SameText(name, "hitbook4");
  } else if (verb == "~x:s=" || verb == "~X:S=") {
    const ScreenImage* img = libraryLoaded ? FindScreenImage(name) : nullptr;
    if (img) VideoGrid() = img->cells;  // an unknown name leaves the screen alone
  }
}

void ScreenDriverObserve(uint8_t ch) {
  // A '~' always restarts the command, dropping any half-collected one.
  if (ch == '~') {
    pending.assign(1, '~');
    collecting = true;
    return;
  }
  if (!collecting) return;
  pending.push_back(static_cast<char>(ch));
  if (ch == '/' && pending.size() >= 6) {
    collecting = false;
    Execute();
  } else if (pending.size() > 64) {
    collecting = false;
  }
}

}  // namespace

void VideoBiosWriteChar(uint8_t ch, uint8_t attr) {
  const CursorState& cursor = VideoCursor();
  VideoCell(cursor.row, cursor.col) = Cell{ch, attr};
  ScreenDriverObserve(ch);
}

void ResetScreenDriver() {
  pending.clear();
  collecting = false;
  libraryLoaded = false;
}
