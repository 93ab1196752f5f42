#include "text/cp437.h"

#include <algorithm>

#include <cstdio>

#include <array>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include <simdjson.h>
#include <utf8proc.h>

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
// One character; U+FFFD for a byte that does not start one. Whether a
// sequence is UTF-8 at all (no overlong form, no surrogate, nothing past
// U+10FFFF, nothing cut short) is the validator's word, not ours.
char32_t DecodeOne(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  if (i + static_cast<size_t>(extra) > s.size() || !simdjson::validate_utf8(s.data() + i - 1, static_cast<size_t>(extra) + 1))
    return 0xFFFD;
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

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
        if (byte != 0 && byte != 0xFF) toByte.emplace(cp, static_cast<uint8_t>(byte));
      }
    }
  }
};

const Tables& T() {
  static const Tables tables;
  return tables;
}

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
  if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);  // the code page keeps ASCII's printable letters
  auto it = T().toByte.find(cp);
  return it == T().toByte.end() ? -1 : it->second;
}

int UnicodeToCp437Folding(char32_t cp) {
  int direct = UnicodeToCp437(cp);
  if (direct >= 0) return direct;
  // Latin-1 letters from U+00C0 on, and the commonest of Latin Extended-A,
  // as their plain letters.
  static const char* const kLatin1 = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
  if (cp >= 0xC0 && cp <= 0xFF) {
    char plain = kLatin1[cp - 0xC0];
    if ((plain >= 'A' && plain <= 'Z') || (plain >= 'a' && plain <= 'z')) return plain;
    return -1;
  }
  static const char* const kExtendedA =  // U+0100 to U+017F
      "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
  if (cp >= 0x100 && cp <= 0x17F) return kExtendedA[cp - 0x100];
  return -1;
}

std::string Utf8Nfc(std::string_view utf8) {
  bool ascii = true;
  for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii || !simdjson::validate_utf8(utf8.data(), utf8.size())) return std::string(utf8);
  utf8proc_uint8_t* composed = nullptr;
  utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                                    static_cast<utf8proc_ssize_t>(utf8.size()), &composed,
                                    static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(composed, &std::free);
  if (n < 0) return std::string(utf8);
  return std::string(reinterpret_cast<const char*>(composed), static_cast<size_t>(n));
}

std::string Cp437Problem(std::string_view text) {
  const std::string nfc = Utf8Nfc(text);
  const std::string_view utf8 = nfc;
  for (size_t i = 0; i < utf8.size();) {
    size_t at = i;
    char32_t cp = DecodeOne(utf8, i);
    if (cp == 0xFFFD) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(utf8[at]));
      return std::string("byte ") + hex + " is not UTF-8 text (save the file as UTF-8)";
    }
    if (UnicodeToCp437Folding(cp) < 0) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
      std::string ch;
      AppendUtf8(ch, cp);
      return ch + " (" + code + ") is a character the PC's character set cannot hold";
    }
  }
  return "";
}

std::string Utf8ToCp437(std::string_view text) {
  // Printable ASCII is its own normal form and its own code page: most names.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) return std::string(text);
  const std::string nfc = Utf8Nfc(text);
  const std::string_view utf8 = nfc;
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char c = utf8[i];
    if (c >= 0x20 && c < 0x7F) {  // printable ASCII is itself in the code page
      out += c;
      ++i;
      continue;
    }
    int b = UnicodeToCp437Folding(DecodeOne(utf8, i));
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
    // Letters whose capital the set lacks: the plain capital.
    case 0x83: case 0x85: case 0xA0: return 'A';          // â à á
    case 0x88: case 0x89: case 0x8A: return 'E';          // ê ë è
    case 0x8B: case 0x8C: case 0x8D: case 0xA1: return 'I';  // ï î ì í
    case 0x93: case 0x95: case 0xA2: return 'O';          // ô ò ó
    case 0x96: case 0x97: case 0xA3: return 'U';          // û ù ú
    case 0x98: return 'Y';                                // ÿ
    default: return UpperAscii(c);
  }
}

std::string Cp437Collation(std::string_view text) {
  // Ç ü é â ä à å ç ê ë è ï î ì Ä Å É æ Æ ô ö ò û ù ÿ Ö Ü (0x80 to 0x9A),
  // then á í ó ú ñ Ñ (0xA0 to 0xA5).
  static const char kPlain[] = "CUEAAAACEEEIIIAAEAAOOOUUYOU";
  static const char kPlainA0[] = "AIOUNN";
  std::string key;
  key.reserve(text.size());
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b <= 0x9A) key += kPlain[b - 0x80];
    else if (b >= 0xA0 && b <= 0xA5) key += kPlainA0[b - 0xA0];
    else if (b == 0xE1) key += 'S';  // ß
    else key += UpperAscii(c);
  }
  return key;
}

std::string Cp437Upper(std::string text) {
  for (auto& c : text) c = Cp437Upper(c);
  return text;
}
