/*
 * Converts between the keyboard's PC form of a key and the named Key the program works with.
 * DecodeKey reads a zero byte followed by a scan code as an extended key, named through
 * kScanCodes, and anything else as one character. PcKey goes the other way for scripts, and ExtKey
 * builds the two-byte form.
 */
#include "pc/keys.h"

#include <array>
#include <utility>

namespace {

// The only table tying names to scan codes; DecodeKey and PcKey both search it, so an entry added
// here is known in both directions.
constexpr std::array<std::pair<KeyName, int>, 20> kScanCodes = {{
    {KeyName::kF1, 59}, {KeyName::kF2, 60}, {KeyName::kF3, 61}, {KeyName::kF4, 62}, {KeyName::kF5, 63},
    {KeyName::kF6, 64}, {KeyName::kF7, 65}, {KeyName::kF8, 66}, {KeyName::kF9, 67}, {KeyName::kF10, 68},
    {KeyName::kHome, 71}, {KeyName::kUp, 72}, {KeyName::kPgUp, 73}, {KeyName::kLeft, 75},
    {KeyName::kRight, 77}, {KeyName::kEnd, 79}, {KeyName::kDown, 80}, {KeyName::kPgDn, 81},
    {KeyName::kIns, 82}, {KeyName::kDel, 83},
}};

}  // namespace

// Example: Up decodes with scan 72, so LastCode gives 72, the code of 'H'; a typed 'A' has scan 0
// and gives 65.
int Key::LastCode() const { return Extended() ? scan : static_cast<unsigned char>(ch); }

Key DecodeKey(std::string_view pc) {
  Key key;
  if (pc.empty()) return key;
  // A lone zero byte is not an extended key: it falls through and decodes as character 0.
  if (pc[0] == '\0' && pc.size() >= 2) {
    key.scan = static_cast<unsigned char>(pc[1]);
    key.name = KeyName::kOtherExtended;
    // A code not in the table stays kOtherExtended, with its scan kept.
    for (auto& [name, scan] : kScanCodes)
      if (scan == key.scan) key.name = name;
    return key;
  }
  key.ch = pc[0];
  switch (key.ch) {
    case 13: key.name = KeyName::kEnter; break;
    case 27: key.name = KeyName::kEsc; break;
    case 8: key.name = KeyName::kBackspace; break;
    case 9: key.name = KeyName::kTab; break;
    default: key.name = KeyName::kCharacter; break;
  }
  return key;
}

// Example: ExtKey(72) is the two bytes 0 and 72, which DecodeKey reads back as Up.
std::string ExtKey(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

std::string PcKey(KeyName name) {
  switch (name) {
    case KeyName::kEnter: return "\r";
    case KeyName::kEsc: return "\x1b";
    case KeyName::kBackspace: return "\b";
    case KeyName::kTab: return "\t";
    default: break;
  }
  for (auto& [n, scan] : kScanCodes)
    if (n == name) return ExtKey(scan);
  // kNone, kCharacter and kOtherExtended have no single PC form, so they give "", which DecodeKey
  // turns back into kNone.
  return "";
}
