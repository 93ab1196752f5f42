#pragma once
#include <ostream>
#include <string>
#include <vector>

// Spreadsheet text, RFC 4180: comma-separated cells, CR LF rows, quotes
// where a cell needs them.
// A cell as written: quoted when it holds a comma, quote or line end, and
// kept from being run as a formula when it begins with = + - or @.
std::string CsvCell(const std::string& text);
std::string CsvRow(const std::vector<std::string>& cells);

struct CsvLine {
  int number;  // 1-based line of the file where the row starts
  std::vector<std::string> cells;
};
// The rows of a file; false with `error` set when a quote is never closed.
bool ReadCsv(const std::string& text, std::vector<CsvLine>& rows, std::string& error);
// The rows of a sheet whose first row may be a header: it is one only when
// every cell names its column (`columns`, in any case), so that a player
// named Last is never taken for one. False, with the reason on `err`, when
// the sheet cannot be read.
bool ReadSheet(const std::string& text, const std::string& shown, const std::vector<std::string>& columns,
               std::vector<CsvLine>& rows, std::ostream& err);
