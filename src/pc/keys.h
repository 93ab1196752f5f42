#pragma once
#include <string>
#include <string_view>

// Keys as the program sees them, decoded once from the keyboard's PC form
// (one character, or character 0 and a scan code) with the extended keys
// named. Scan codes live here and in the terminal edge, nowhere else.
enum class KeyName {
  kNone, kCharacter, kEnter, kEsc, kBackspace, kTab,
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10,
  kOtherExtended,  // an extended key the program gives no name
};

struct Key {
  KeyName name = KeyName::kNone;
  char ch = 0;   // a character's code; Enter, Esc, Backspace and Tab keep theirs (13, 27, 8, 9)
  int scan = 0;  // an extended key's scan code, 0 for a character
  bool Is(KeyName n) const { return name == n; }
  bool Extended() const { return scan != 0; }
  // The code a program reading only a key's last byte sees, as the old
  // prompts did: a character's own, an extended key's second byte. So Up
  // reads as "H" and Down as "P" there, and typed H and P move like arrows.
  int LastCode() const;
};

Key DecodeKey(std::string_view pcKey);
// A named key in the keyboard's PC form: what a script types for it.
std::string PcKey(KeyName name);
std::string ExtKey(int scan);  // character 0 and a scan code, for any extended key
