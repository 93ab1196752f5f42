/*
 * Reads keys from the current terminal and shows the grid before any wait, so the screen is
 * current whenever the program stops for input.
 */
#include "pc/keyboard.h"

#include "pc/terminal.h"

Key KeyPoll() {
  auto key = Term().ReadKey(false);
  if (key) return DecodeKey(*key);
  Term().Present(VideoGrid(), VideoCursor());
  return {};
}

Key KeyWait() {
  if (auto key = Term().ReadKey(false)) return DecodeKey(*key);
  Term().Present(VideoGrid(), VideoCursor());
  return DecodeKey(*Term().ReadKey(true));
}

void KeyDiscardPending() {
  // Reads without waiting until nothing is left; unlike the other two, it does not present the
  // screen.
  while (Term().ReadKey(false)) {
  }
}
