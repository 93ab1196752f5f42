#pragma once
#include <string>

enum class Paper { kLetter, kA4 };

// A printer byte stream (lines ended by CR LF, pages by form feeds) as the
// bytes of a PDF: one page per form feed, in a monospaced font, the lines
// where the printer would put them. Code page 437 letters that Latin-1
// holds are kept; other glyphs print as '?'.
std::string ReportPdf(const std::string& printerBytes, Paper paper);
