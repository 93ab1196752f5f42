#include "model/report_text.h"

#include <cstdio>

#include "platform/clock.h"

std::string PrinterLine(const std::string& text) {
  // Text from damaged files may hold control bytes: an ESC would reprogram a
  // real printer. They print as blanks, as the screen shows them harmlessly.
  std::string line = text;
  for (auto& c : line)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return line + "\r\n";
}

std::string Centred(const std::string& text) {
  int column = (80 - static_cast<int>(text.size())) / 2;
  return PrinterLine(std::string(static_cast<size_t>(column > 1 ? column - 1 : 0), ' ') + text);
}

std::string FromColumn(int column, const std::string& text) {
  return PrinterLine(std::string(static_cast<size_t>(column - 1), ' ') + text);
}

std::string ReportDate() {
  CalendarDate d = ClockToday();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.month % 100, d.day % 100, d.year % 10000);
  return buf;
}
