/*
 * Converts between code page 437 bytes and Unicode, using a table of sixteen rows of sixteen
 * glyphs. Tables decodes that table's UTF-8 once, on first use, into a byte-to-code-point array
 * and a reverse map. The public functions look up either direction and encode or decode UTF-8
 * around the lookup, and Cp437Upper adds capitals for accented letters.
 */
#include "platform/cp437.h"

#include <array>
#include <unordered_map>

#include "text/text.h"

namespace {

// Sixteen glyphs per row, 0x00 to 0xFF; 0x00 and 0x20 are blanks, 0xFF a no-break space.
constexpr const char* kRows[16] = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",
    "►◄↕‼¶§▬↨↑↓→←∟↔▲▼",
    " !\"#$%&'()*+,-./",
    "0123456789:;<=>?",
    "@ABCDEFGHIJKLMNO",
    "PQRSTUVWXYZ[\\]^_",
    "`abcdefghijklmno",
    "pqrstuvwxyz{|}~⌂",
    "ÇüéâäàåçêëèïîìÄÅ",
    "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",
    "áíóúñÑªº¿⌐¬½¼¡«»",
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧",
    "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",
    "αßΓπΣσµτΦΘΩδ∞φε∩",
    "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",
};

// Decodes one UTF-8 sequence at s[i], advancing i; invalid bytes give U+FFFD.
char32_t DecodeOne(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  // A lead byte of 0xF0 or more starts four bytes, 0xE0 or more three, 0xC0 or more two; a stray
  // continuation byte (0x80 to 0xBF) is invalid.
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // A missing or wrong continuation byte gives U+FFFD and is not consumed, so the next call
    // decodes it afresh.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

// Each row string must hold exactly sixteen glyphs, because columns are counted in decoded
// characters, not bytes.
struct Tables {
  std::array<char32_t, 256> toUnicode{};
  std::unordered_map<char32_t, uint8_t> toByte;
  Tables() {
    for (int row = 0; row < 16; ++row) {
      std::string_view text = kRows[row];
      size_t i = 0;
      for (int col = 0; col < 16; ++col) {
        char32_t cp = DecodeOne(text, i);
        int byte = row * 16 + col;
        toUnicode[byte] = cp;
        // emplace keeps the first byte seen for a repeated code point, and bytes 0 and 0xFF get no
        // reverse entry, so a space converts back to 0x20 rather than 0.
        if (byte != 0 && byte != 0xFF) toByte.emplace(cp, static_cast<uint8_t>(byte));
      }
    }
  }
};

// A function-local static, built once on first use; C++ makes that first construction thread-safe.
const Tables& T() {
  static const Tables tables;
  return tables;
}

// Standard UTF-8 by range: below 0x80 one byte, below 0x800 two, below 0x10000 three, otherwise
// four. Example: 0xE9 gives C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t byte) { return T().toUnicode[byte]; }

int UnicodeToCp437(char32_t cp) {
  auto it = T().toByte.find(cp);
  // -1 marks a code point with no byte, so callers must check it before using it as a byte.
  return it == T().toByte.end() ? -1 : it->second;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    // Invalid UTF-8 decodes to U+FFFD, which has no byte, so each failed decode gives one '?',
    // just like an unmapped character.
    int b = UnicodeToCp437(DecodeOne(utf8, i));
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) AppendUtf8(out, Cp437ToUnicode(b));
  return out;
}

char Cp437Upper(char c) {
  auto b = static_cast<unsigned char>(c);
  switch (b) {
    case 0x81: return static_cast<char>(0x9A);  // ü
    case 0x82: return static_cast<char>(0x90);  // é
    case 0x84: return static_cast<char>(0x8E);  // ä
    case 0x86: return static_cast<char>(0x8F);  // å
    case 0x87: return static_cast<char>(0x80);  // ç
    case 0x91: return static_cast<char>(0x92);  // æ
    case 0x94: return static_cast<char>(0x99);  // ö
    case 0xA4: return static_cast<char>(0xA5);  // ñ
    default: return UpperAscii(c);
  }
}

// Takes the string by value and upper-cases the copy in place.
std::string Cp437Upper(std::string text) {
  for (auto& c : text) c = Cp437Upper(c);
  return text;
}
