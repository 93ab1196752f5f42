/*
 * Checks report PDFs against the poppler command-line tools. A report is split into pages at its
 * form feeds, and the PDF must give back the same words on each page in both Letter and A4, with
 * the right page width. In the full-screen program, a printer destination ending in .pdf must
 * write each report to a new numbered file beside the given one. The first test is skipped when
 * the tools are missing; otherwise it leaves its PDFs and a PNG of the first page in the build
 * directory.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "model/store/league_files.h"
#include "host/pdf.h"
#include "host/printer.h"
#include "model/reports/statistical_report.h"
#include "support/league_fixture.h"
#include "support/tmux.h"

namespace {


// A page's lines with runs of blanks as one, and no blank lines: what text
// extraction keeps of a monospaced page.
std::vector<std::string> Words(const std::string& page) {
  std::vector<std::string> lines;
  std::istringstream in(page);
  std::string line;
  while (std::getline(in, line)) {
    // For example, "  a   b  " becomes "a b", and a line holding only blanks adds nothing.
    std::string words, word;
    std::istringstream w(line);
    while (w >> word) words += (words.empty() ? "" : " ") + word;
    if (!words.empty()) lines.push_back(words);
  }
  return lines;
}

// Splits at every `at` character, drops carriage returns, then trims trailing parts that hold no
// words. For example, "a\fb\f" first gives {"a", "b", ""} and returns {"a", "b"}, so a report
// ending in a form feed has no empty last page. Empty text gives no parts at all.
std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == at) parts.emplace_back();
    else if (c != '\r') parts.back() += c;
  }
  while (!parts.empty() && Words(parts.back()).empty()) parts.pop_back();
  return parts;
}

TEST(Pdf, EachPrintedPageIsAPageWithTheReportsLines) {
  if (!HaveProgram("pdftotext") || !HaveProgram("pdftoppm")) GTEST_SKIP() << "poppler-utils is not installed";
  Session s;
  std::vector<FixturePlayer> players;
  // Fifty players make the report long enough to fill two pages, which the page-count check below
  // requires.
  for (int i = 0; i < 50; ++i) players.push_back({"PLAYER" + std::to_string(i), "Ann", 1 + i % 2, {10, 1, 3, 4, 1}});
  WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}, {"Bears", ""}}, players);
  LoadCurrent("CITY");
  std::string report = AllPlayersReport(CurrentLeague(), {});
  for (Paper paper : {Paper::kLetter, Paper::kA4}) {
    std::string file = std::string(HITBOOK_BUILD_DIR) + (paper == Paper::kA4 ? "/report-a4.pdf" : "/report.pdf");
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::string pdf = ReportPdf(report, paper);
    std::fwrite(pdf.data(), 1, pdf.size(), f);
    std::fclose(f);
    // pdftotext in layout mode separates pages with form feeds, so the PDF text and the report are
    // split the same way and then compared page by page, word by word.
    std::vector<std::string> expected = Split(report, '\f'), got = Split(CommandOutput("pdftotext -layout " + ShellQuote(file) + " -"), '\f');
    ASSERT_EQ(got.size(), 2u);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t p = 0; p < got.size(); ++p) EXPECT_EQ(Words(got[p]), Words(expected[p])) << "page " << p + 1;
    std::string size = CommandOutput("pdfinfo " + ShellQuote(file) + " | grep 'Page size'");
    // Page widths in points: 612 for Letter (8.5 in × 72) and 595 for A4 (210 mm).
    EXPECT_NE(size.find(paper == Paper::kA4 ? "595" : "612"), std::string::npos) << size;
  }
  // The first page as a picture, for a person to look at.
  std::string png = std::string(HITBOOK_BUILD_DIR) + "/report-page";
  ASSERT_EQ(std::system(("pdftoppm -png -r 70 -f 1 -l 1 -singlefile " + ShellQuote(std::string(HITBOOK_BUILD_DIR) + "/report.pdf") +
                         " " + ShellQuote(png))
                            .c_str()),
            0);
  // A PNG file begins with one byte followed by the letters "PNG", so characters 2 to 4 are
  // checked.
  EXPECT_EQ(CommandOutput("head -c 4 " + ShellQuote(png + ".png")).substr(1, 3), "PNG");
}

// In the full-screen program a printer named NAME.pdf gets a new PDF file
// for every report, never over an earlier one.
TEST(Pdf, APdfPrinterWritesEachReportBesideTheLast) {
  Session s;
  s.dir.Write("hitbook.cfg", "C\r\n");
  WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}}, {{"SMITH", "JOHN", 1, {}}});
  s.dir.Write("season.pdf", "an earlier file");
  PrinterSetDestination(s.dir.File("season.pdf"));
  s.term.Type(" 1C51Y1Y");
  s.Run();
  // The earlier file is left as it was. The two reports go to -2 and -3, and no -4 appears.
  EXPECT_EQ(s.dir.Read("season.pdf"), "an earlier file");
  EXPECT_EQ(s.dir.Read("season-2.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(s.dir.Read("season-3.pdf").substr(0, 5), "%PDF-");
  EXPECT_FALSE(s.dir.Exists("season-4.pdf"));
}

}  // namespace
