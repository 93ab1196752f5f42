/*
 * Turns a printer byte stream into PDF bytes with libharu. Pages splits the stream at form feeds
 * and newlines, and Latin maps each line's code page 437 bytes to single WinAnsi bytes. ReportPdf
 * lays each page out in Courier, then reads the saved document back from libharu's memory stream.
 * Because the installed error handler throws, any libharu failure unwinds through ReportPdf, which
 * frees the document before rethrowing.
 */
#include "host/pdf.h"

#include <hpdf.h>

#include <stdexcept>
#include <vector>

#include "text/cp437.h"

namespace {

// Installed as libharu's error handler, so a failing HPDF call becomes an exception instead of a
// status to check after each call.
void OnError(HPDF_STATUS error, HPDF_STATUS detail, void*) {
  throw std::runtime_error("PDF error " + std::to_string(error) + "/" + std::to_string(detail));
}

// The pages of the stream, each as its lines.
std::vector<std::vector<std::string>> Pages(const std::string& bytes) {
  // Starts with one empty page so an empty stream still yields a page; open tracks whether line
  // holds text not yet pushed. Example: "a\r\nb\f" pushes "a" at the newline and "b" at the form
  // feed, then leaves an empty page that the final pop removes, giving one page {"a","b"}.
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  bool open = false;
  for (char c : bytes) {
    if (c == '\f') {
      if (open) pages.back().push_back(line);
      line.clear();
      open = false;
      pages.emplace_back();
    } else if (c == '\n') {
      pages.back().push_back(line);
      line.clear();
      open = false;
    } else if (c != '\r') {
      line += c;
      open = true;
    }
  }
  if (open) pages.back().push_back(line);
  // A trailing form feed leaves an empty last page, dropped unless it is the only page.
  if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
  return pages;
}

// WinAnsi text for a line of code page 437.
std::string Latin(const std::string& cp437) {
  std::string out;
  for (unsigned char b : cp437) {
    char32_t u = Cp437ToUnicode(b);
    // Only printable ASCII and U+00A0..U+00FF are passed through as a single byte of the same
    // value; everything else becomes '?'.
    out += (u >= 32 && u < 127) || (u >= 0xA0 && u <= 0xFF) ? static_cast<char>(u) : '?';
  }
  return out;
}

}  // namespace

std::string ReportPdf(const std::string& printerBytes, Paper paper) {
  HPDF_Doc pdf = HPDF_New(OnError, nullptr);
  if (!pdf) throw std::runtime_error("PDF: out of memory");
  std::string result;
  try {
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    HPDF_Font font = HPDF_GetFont(pdf, "Courier", "WinAnsiEncoding");
    const float size = 10, leading = 11.5f, left = 54;
    for (const auto& lines : Pages(printerBytes)) {
      HPDF_Page page = HPDF_AddPage(pdf);
      HPDF_Page_SetSize(page, paper == Paper::kA4 ? HPDF_PAGE_SIZE_A4 : HPDF_PAGE_SIZE_LETTER, HPDF_PAGE_PORTRAIT);
      float top = HPDF_Page_GetHeight(page) - 36;
      HPDF_Page_BeginText(page);
      HPDF_Page_SetFontAndSize(page, font, size);
      for (size_t i = 0; i < lines.size(); ++i)
        HPDF_Page_TextOut(page, left, top - leading * static_cast<float>(i + 1), Latin(lines[i]).c_str());
      HPDF_Page_EndText(page);
    }
    // Saves into libharu's memory stream, rewinds it, then reads 64 KiB chunks until a read hands
    // back nothing.
    HPDF_SaveToStream(pdf);
    HPDF_ResetStream(pdf);
    for (;;) {
      HPDF_BYTE buf[65536];
      HPDF_UINT32 n = sizeof buf;
      HPDF_ReadFromStream(pdf, buf, &n);
      if (n == 0) break;
      result.append(reinterpret_cast<const char*>(buf), n);
    }
  } catch (...) {
    HPDF_Free(pdf);
    throw;
  }
  HPDF_Free(pdf);
  return result;
}
