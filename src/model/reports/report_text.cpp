#include "model/reports/report_text.h"

#include "model/league/dates.h"
#include "model/league/league.h"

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

std::string ReportDate(const League& league) { return UsDate(league.home.Now().day); }
