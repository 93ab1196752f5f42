/*
 * Small ASCII-only string helpers. Bytes at or above 0x80 pass through every case function
 * unchanged.
 */
#include "text/text.h"

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string UpperAscii(std::string s) {
  for (auto& c : s) c = UpperAscii(c);
  return s;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

std::string RightTrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return "";
  // For example, "  ab \t" gives "ab", and a string of only blanks and tabs gives "" through the
  // npos check.
  return std::string(s.substr(b, s.find_last_not_of(" \t") - b + 1));
}

std::string Padded(std::string_view s, size_t width, char pad) {
  std::string r(s.substr(0, width));
  r.resize(width, pad);
  return r;
}

std::string PathFolder(const std::string& path) {
  size_t slash = path.rfind('/');
  // A path with no slash has the folder ".". A slash only at the front keeps "/" as the folder, so
  // "/x" gives "/".
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string PathFileName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LowerAscii(std::string s) {
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string Printable(std::string_view s) {
  std::string out(s);
  for (auto& c : out)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return out;
}

std::string Shown(std::string_view s, size_t maxChars) {
  std::string out = Printable(s);
  size_t chars = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    // Continuation bytes are skipped, so only character starts are counted. Once maxChars starts
    // have passed, the text is cut before the next character and "..." is appended. With maxChars
    // 2, "abc" gives "ab...", while "ab" stays as it is.
    if ((static_cast<unsigned char>(out[i]) & 0xC0) == 0x80) continue;  // inside a UTF-8 character
    if (chars++ == maxChars) return out.substr(0, i) + "...";
  }
  return out;
}
