/*
 * Shared helpers for picture cells and numeric field text. IsLiteralCell separates fixed picture
 * characters from editable ones, NumberText and FieldValue convert numbers to field text and back,
 * and PrepareField sizes each field's text before editing, writing literals into text and date
 * fields and laying a number out around its decimal point.
 */
#include "forms/field_def.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Any picture character other than U, L, X, #, 8 or 9 is fixed, such as each '-' of "99-99-9999"
// or a '.'.
bool IsLiteralCell(char c) { return std::string("ULX#89").find(c) == std::string::npos; }

std::string NumberText(double value) {
  char buf[64];
  if (value == static_cast<long long>(value))
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
  else
    std::snprintf(buf, sizeof buf, "%.7g", value);
  std::string s = buf;
  if (value >= 0) s = " " + s;
  return s;
}

// Skips blanks, takes one sign before any digit or dot, and stops at the first other character;
// text with no digit gives 0, so " -12.5x" gives -12.5 and "  /  /  " gives 0.
double FieldValue(const std::string& text) {
  std::string digits;
  bool seenDigit = false, seenDot = false, seenSign = false;
  for (char c : text) {
    if (c == ' ') continue;
    if ((c == '-' || c == '+') && !seenDigit && !seenDot && !seenSign) {
      seenSign = true;
      digits += c;
    } else if (c >= '0' && c <= '9') {
      seenDigit = true;
      digits += c;
    } else if (c == '.' && !seenDot) {
      seenDot = true;
      digits += c;
    } else {
      break;
    }
  }
  if (!seenDigit) return 0;
  return std::strtod(digits.c_str(), nullptr);
}

void PrepareField(const FieldDef& f, std::string& text) {
  const size_t len = static_cast<size_t>(f.length);
  if (f.kind != 'N') {
    text.resize(len, ' ');
    if ((f.kind == 'C' || f.kind == 'D') && f.literalCount > 0) {
      int written = 0;
      for (size_t i = 0; i < len && written < f.literalCount; ++i)
        if (IsLiteralCell(f.picture[i])) {
          text[i] = f.picture[i];
          ++written;
        }
    }
    return;
  }
  size_t dot = f.picture.find('.');
  // d counts picture cells after the dot and i counts cells before it; with picture "###", d is 0
  // and i is 3.
  int d = dot == std::string::npos ? 0 : static_cast<int>(f.picture.size() - dot - 1);
  int i = dot == std::string::npos ? f.length : f.length - d - 1;
  // Drops the blank NumberText puts before a non-negative value.
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  std::string out;
  if (FieldValue(text) == 0) {
    out = std::string(static_cast<size_t>(std::max(i - 1, 0)), ' ') + "0." + std::string(static_cast<size_t>(d), '0');
  } else {
    size_t p = text.find('.');
    std::string before = p == std::string::npos ? text : text.substr(0, p);
    std::string after = p == std::string::npos ? "" : text.substr(p + 1);
    std::string padded = std::string(static_cast<size_t>(i), ' ') + before;
    // Right-aligns the integer part in i cells: " 12" in "###" becomes " 12." and the resize cuts
    // it to " 12".
    out = padded.substr(padded.size() - static_cast<size_t>(i)) + "." + after + std::string(static_cast<size_t>(d), '0');
  }
  out.resize(len, ' ');
  text = out;
}

