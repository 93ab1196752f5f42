#pragma once
#include <string>

// Keyboard in the PC manner: a key is one character, or character 0
// followed by the scan code of an extended key.
std::string KeyPoll();  // "" when no key is waiting
std::string KeyWait();
void KeyDiscardPending();  // throws away whatever is already typed
