/*
 * Writes the program's calendar date as ISO or US text and reads it back. Each parse first checks
 * the digit-and-dash shape, then IsRealDate drops impossible days, so a parse yields only real
 * dates.
 */
#include "model/league/dates.h"

#include <cstdio>

namespace {

// Number is only called on spans that pass this check, so stoi always gets plain digits.
bool Digits(const std::string& text, size_t from, size_t count) {
  if (text.size() < from + count) return false;
  for (size_t i = from; i < from + count; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

int Number(const std::string& text, size_t from, size_t count) { return std::stoi(text.substr(from, count)); }

std::optional<CalendarDate> Real(CalendarDate d) {
  if (!IsRealDate(d)) return std::nullopt;
  return d;
}

}  // namespace

bool IsRealDate(CalendarDate d) {
  if (d.year < 1900 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 2000 is a leap year and 1900 is not, so 1900-02-29 fails.
  bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
  int last = kDays[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
  return d.day <= last;
}

std::string IsoDate(CalendarDate d) {
  char buf[32];
  // The modulos cap each field's digits so the text fits buf; year 12345 prints as 2345.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
  return buf;
}

std::string UsDate(CalendarDate d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.month % 100, d.day % 100, d.year % 10000);
  return buf;
}

std::string IsoDateTime(CalendarDate d, long s) {
  char buf[32];
  // s = 70205 gives 19:30:05; hours wrap at 24.
  std::snprintf(buf, sizeof buf, "T%02ld:%02ld:%02ld", (s / 3600) % 24, (s / 60) % 60, s % 60);
  return IsoDate(d) + buf;
}

std::optional<CalendarDate> ParseUsDate(const std::string& t) {
  if (t.size() != 10 || t[2] != '-' || t[5] != '-' || !Digits(t, 0, 2) || !Digits(t, 3, 2) || !Digits(t, 6, 4))
    return std::nullopt;
  return Real(CalendarDate{Number(t, 6, 4), Number(t, 0, 2), Number(t, 3, 2)});
}

std::optional<CalendarDate> ParseIsoDate(const std::string& t) {
  // Only the first ten characters are checked, so a stamp like 2026-12-12T19:30:05 parses as its
  // date.
  if (t.size() < 10 || t[4] != '-' || t[7] != '-' || !Digits(t, 0, 4) || !Digits(t, 5, 2) || !Digits(t, 8, 2))
    return std::nullopt;
  return Real(CalendarDate{Number(t, 0, 4), Number(t, 5, 2), Number(t, 8, 2)});
}

std::optional<CalendarDate> ParseDate(const std::string& t) {
  if (t.size() != 10) return std::nullopt;
  // A dash at index 4 picks ISO (2026-05-09); otherwise US (05-09-2026).
  return t[4] == '-' ? ParseIsoDate(t) : ParseUsDate(t);
}
