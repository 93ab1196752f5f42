#pragma once
#include "pc/keys.h"

// Keyboard in the PC manner, each key decoded once into a Key.
Key KeyPoll();  // KeyName::kNone when no key is waiting
Key KeyWait();
void KeyDiscardPending();  // throws away whatever is already typed
