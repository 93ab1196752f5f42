#pragma once
#include <cstdint>
#include <string>

// Unicode code point shown for a code-page-437 byte. Control bytes map to
// their PC glyphs, 0x00 to a blank, so no raw control byte ever leaves.
char32_t Cp437ToUnicode(uint8_t byte);
// The byte for a code point, or -1 when code page 437 has no such glyph.
int UnicodeToCp437(char32_t cp);
// The byte for a code point, or for a Latin letter code page 437 lacks
// (Á, Õ, Ł ...) the plain letter; -1 when neither will do.
int UnicodeToCp437Folding(char32_t cp);
// UTF-8 text composed (NFC: "u" and a combining diaeresis as "ü"); text
// that is not UTF-8 as it is.
std::string Utf8Nfc(std::string_view utf8);
// UTF-8 text, composed, to CP437 bytes, letters folded as above;
// characters without a glyph, and bytes that are not UTF-8, become '?'.
std::string Utf8ToCp437(std::string_view utf8);
// Why UTF-8 text cannot be held in code page 437, in words ("" when it
// can): a byte that is not UTF-8 at all, or a character with no glyph.
std::string Cp437Problem(std::string_view utf8);
std::string Cp437ToUtf8(std::string_view bytes);
// The capital of a letter where code page 437 has one (a-z, ü, é, ñ ...),
// the plain capital where it has none (í as I, á as A); every other byte
// as it is.
char Cp437Upper(char c);
std::string Cp437Upper(std::string text);
// Text as names are ordered: every letter as its plain capital (é and É as
// E, ñ as N), so that accented letters sort beside their plain letter and
// case is ignored; other bytes as they are.
std::string Cp437Collation(std::string_view text);
