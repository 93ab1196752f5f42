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
std::string LowerAscii(std::string s);
// The folder and the file name of a path as written ("." for a bare name).
std::string PathFolder(const std::string& path);
std::string PathFileName(const std::string& path);
// Text from outside (a file, a log, a name typed anywhere) as a message may
// show it: every control byte (below 32, and 127) as "?", so no escape
// sequence ever reaches a terminal; Shown also cuts it to `maxChars`
// characters (UTF-8 kept whole) with "..." after.
std::string Printable(std::string_view s);
std::string Shown(std::string_view s, size_t maxChars = 60);
