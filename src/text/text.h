#pragma once
#include <string>
#include <string_view>

// Small text helpers every layer shares. ASCII only: letters of the PC's
// own set are upper-cased by Cp437Upper where the forms want that.
char UpperAscii(char c);
std::string UpperAscii(std::string s);
bool SameIgnoringCase(std::string_view a, std::string_view b);
std::string RightTrim(std::string s);  // trailing blanks removed
std::string Trim(std::string_view s);  // blanks and tabs removed at both ends
// Cut to `width`, or filled with `pad` up to it.
std::string Padded(std::string_view s, size_t width, char pad = ' ');
