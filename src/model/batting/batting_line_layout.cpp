/*
 * Reads and writes the stat line's fixed columns: a field is cut out by its 1-based position and
 * width, parsed as a number, gathered through kCountFields, or written back blank-padded to its
 * width.
 */
#include "model/batting/batting_line_layout.h"

std::string_view FieldText(const std::string& line, StatField f) {
  // A line that ends before the field reads as empty text, so as 0; for a line ending inside the
  // field, substr keeps only the part that is there.
  if (static_cast<int>(line.size()) < f.pos) return {};
  return std::string_view(line).substr(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width));
}

int ReadNumber(std::string_view text) {
  long value = 0;
  bool negative = false, started = false;
  for (char c : text) {
    // Blanks are skipped anywhere, so "1 2" reads as 12; "12.5" stops at the point as 12, and a
    // lone sign reads as 0.
    if (c == ' ') continue;
    if (!started && (c == '-' || c == '+')) {
      negative = c == '-';
      started = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    started = true;
    value = value * 10 + (c - '0');
    if (value > 1000000) break;  // a damaged field cannot grow without bound
  }
  return static_cast<int>(negative ? -value : value);
}

int ReadField(const std::string& line, StatField f) { return ReadNumber(FieldText(line, f)); }

BattingCounts ReadStatCounts(const std::string& line) {
  BattingCounts c;
  for (int i = 0; i < kStatCount; ++i) c[i] = ReadField(line, kCountFields[static_cast<size_t>(i)]);
  return c;
}

void WriteField(std::string& line, StatField f, const std::string& text) {
  std::string cell = text.substr(0, static_cast<size_t>(f.width));
  cell.resize(static_cast<size_t>(f.width), ' ');
  // A short line is blank-extended first so that the field's columns exist.
  if (line.size() < static_cast<size_t>(f.pos - 1 + f.width)) line.resize(static_cast<size_t>(f.pos - 1 + f.width), ' ');
  line.replace(static_cast<size_t>(f.pos - 1), static_cast<size_t>(f.width), cell);
}

bool AnyFigure(const BattingCounts& counts) {
  for (int c : counts.v)
    if (c != 0) return true;
  return false;
}
