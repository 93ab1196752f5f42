/*
 * Reads keys from the current terminal; before blocking or returning empty it presents the video
 * grid and cursor, so the screen is up to date.
 */
#include "platform/keyboard.h"

#include "platform/terminal.h"

std::string KeyPoll() {
  auto key = Term().ReadKey(false);
  if (key) return *key;
  Term().Present(VideoGrid(), VideoCursor());
  return "";
}

std::string KeyWait() {
  if (auto key = Term().ReadKey(false)) return *key;
  Term().Present(VideoGrid(), VideoCursor());
  return *Term().ReadKey(true);
}

void KeyDiscardPending() {
  while (Term().ReadKey(false)) {
  }
}
