/*
 * Builds the driver's text commands (show, load a library, show a form) and writes them one
 * character at a time through the BIOS video call. A form name loses one trailing slash, so that
 * the command never ends in "//".
 */
#include "shell/screen_commands.h"

#include "platform/video.h"

void SendScreenCommand(const std::string& text) {
  for (char ch : text) VideoBiosWriteChar(static_cast<uint8_t>(ch), 7);
}

void ShowScreen(const std::string& name) { SendScreenCommand("~x:s=" + name + "/"); }
void LoadScreenLibrary(const std::string& library) { SendScreenCommand("~x:l=" + library + "/"); }

void ShowFormScreen(std::string name) {
  if (!name.empty() && name.back() == '/') name.pop_back();
  SendScreenCommand("~X:S=" + name + "/");
}
