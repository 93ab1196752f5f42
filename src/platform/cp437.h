#pragma once
#include <cstdint>
#include <string>

// Unicode code point shown for a code-page-437 byte. Control bytes map to
// their PC glyphs, 0x00 to a blank, so no raw control byte ever leaves.
char32_t Cp437ToUnicode(uint8_t byte);
// The byte for a code point, or -1 when code page 437 has no such glyph.
int UnicodeToCp437(char32_t cp);
// UTF-8 text to CP437 bytes; characters without a glyph become '?'.
std::string Utf8ToCp437(std::string_view utf8);
std::string Cp437ToUtf8(std::string_view bytes);
// The capital of a letter where code page 437 has one (a-z, ü, é, ñ ...);
// every other byte as it is.
char Cp437Upper(char c);
std::string Cp437Upper(std::string text);
