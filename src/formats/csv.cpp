/*
 * Writes and reads comma-separated text. CsvCell and CsvRow build output rows ending in CR LF.
 * ReadCsv splits a whole file into numbered rows of cells, and ReadSheet reads a file the same
 * way, then drops a first row that is a header.
 */
#include "formats/csv.h"

#include "text/text.h"

std::string CsvCell(const std::string& text) {
  std::string cell = text;
  // Example: "-3" is written "'-3". The apostrophe is added before quoting is decided, so it ends
  // up inside any quotes.
  if (!cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' || cell[0] == '@')) cell = "'" + cell;
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  // Inner quotes are doubled: a"b becomes "a""b".
  for (char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string CsvRow(const std::vector<std::string>& cells) {
  std::string row;
  for (size_t i = 0; i < cells.size(); ++i) row += (i ? "," : "") + CsvCell(cells[i]);
  return row + "\r\n";
}

bool ReadCsv(const std::string& text, std::vector<CsvLine>& rows, std::string& error) {
  size_t i = 0;
  // Every line end is counted, including those inside quoted cells, so each row's number is the
  // line where that row starts.
  int line = 1;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;  // a spreadsheet's byte-order mark
  while (i < text.size()) {
    CsvLine row{line, {}};
    std::string cell;
    bool quoted = false, done = false;
    while (!done) {
      if (i >= text.size()) {
        if (quoted) {
          error = "line " + std::to_string(row.number) + ": a quote is never closed";
          return false;
        }
        done = true;
        break;
      }
      char c = text[i++];
      if (quoted) {
        if (c == '"' && i < text.size() && text[i] == '"') {
          cell += '"';
          ++i;
        } else if (c == '"') {
          quoted = false;
        } else {
          if (c == '\n') ++line;
          cell += c;
        }
      } else if (c == '"' && cell.empty()) {
        quoted = true;
      } else if (c == ',') {
        row.cells.push_back(cell);
        cell.clear();
      } else if (c == '\r' || c == '\n') {
        // CR LF, a lone CR and a lone LF each end a row.
        if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
        ++line;
        done = true;
      } else {
        cell += c;
      }
    }
    row.cells.push_back(cell);
    // A row holding one empty cell is dropped, but ",," is kept as three empty cells. A last row
    // with no line end is still read.
    bool blank = row.cells.size() == 1 && row.cells[0].empty();
    if (!blank) rows.push_back(row);
  }
  return true;
}

bool ReadSheet(const std::string& text, const std::string& shown, const std::vector<std::string>& columns,
               std::vector<CsvLine>& rows, std::ostream& err) {
  std::string error;
  if (!ReadCsv(text, rows, error)) {
    err << "hitbook: " << Shown(shown) << ": " << error << "\n";
    return false;
  }
  // The first row is removed only when it has exactly as many cells as `columns` and each cell,
  // trimmed, matches its column ignoring case.
  if (rows.empty() || rows[0].cells.size() != columns.size()) return true;
  for (size_t i = 0; i < columns.size(); ++i)
    if (!SameIgnoringCase(Trim(rows[0].cells[i]), columns[i])) return true;
  rows.erase(rows.begin());
  return true;
}
