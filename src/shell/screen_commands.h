#pragma once
#include <string>

// Commands to the resident background-image driver, written character by
// character through the BIOS video service.
void SendScreenCommand(const std::string& text);
void ShowScreen(const std::string& name);
void LoadScreenLibrary(const std::string& library);
void ShowFormScreen(std::string name);
