#pragma once
#include <string>

// Building printer lines: every line ends with CR LF, pages with a form feed;
// no other control byte is ever sent.
std::string PrinterLine(const std::string& text);
std::string Centred(const std::string& text);           // from column INT((80 - length) / 2)
std::string FromColumn(int column, const std::string& text);
std::string ReportDate();                                // "05-14-1991", from the clock
