/*
 * Turns the text of .scr screen files into pairs of 80 by 25 images and serves them by name.
 * ReadScreenSource collects the two image names, a legend from attribute letters to colour and
 * monochrome attributes, a default pair, and the chars and attrs blocks. ParseScreenFile converts
 * each chars row from UTF-8 to code page 437 and looks up each column's letter in the legend.
 * FindScreenImage parses every compiled-in source once, on its first call, and then searches by
 * upper-cased name.
 */
#include "pc/screen_library.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

#include "text/cp437.h"
#include "text/text.h"

namespace {

std::string Upper(std::string_view s) { return UpperAscii(std::string(s)); }

// The colour and monochrome attributes for one legend letter; 0x1F and 0x0F apply when the file
// has no default line.
struct Attrs {
  int color = 0x1F, mono = 0x0F;
};

// What a screen file says, before its rows become cells.
struct ScreenFileParts {
  std::string colorName, monoName;
  std::map<char, Attrs> legend;
  Attrs fallback;
  std::vector<std::string> chars, attrs;
};

// Lines are commands until "chars" or "attrs" opens a block; inside a block every line, even a
// blank one or one starting with '#', is kept as a row until a line that is exactly "end".
// Example: "legend R 4F 07" gives 'R' the colour attribute 0x4F and the mono attribute 0x07, both
// read as hex.
ScreenFileParts ReadScreenSource(std::string_view text) {
  std::istringstream in{std::string(text)};
  ScreenFileParts src;
  std::string line;
  std::vector<std::string>* section = nullptr;
  while (std::getline(in, line)) {
    if (section) {
      if (line == "end") section = nullptr;
      else section->push_back(line);
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "image") {
      words >> src.colorName >> src.monoName;
    } else if (word == "legend" || word == "default") {
      std::string key;
      // Only the key's first character counts; a line with no key makes the reads below fail, and
      // the line is rejected.
      if (word == "legend") words >> key;
      Attrs a;
      words >> std::hex >> a.color >> a.mono;
      if (!words) throw std::runtime_error("bad legend line: " + line);
      (word == "default" ? src.fallback : src.legend[key.at(0)]) = a;
    } else if (word == "chars" || word == "attrs") {
      section = word == "chars" ? &src.chars : &src.attrs;
    } else {
      throw std::runtime_error("unknown line: " + line);
    }
  }
  // These checks run once the whole text is read, so a block never closed by "end" runs to the end
  // of the file and is judged by its row count.
  if (src.colorName.empty() || src.monoName.empty()) throw std::runtime_error("image names missing");
  if (src.chars.size() != kScreenRows) throw std::runtime_error(src.colorName + ": chars must have 25 rows");
  if (src.attrs.size() != kScreenRows) throw std::runtime_error(src.colorName + ": attrs must have 25 rows");
  return src;
}

}  // namespace

// Both images share the characters and differ only in the attribute chosen per cell. Names are
// upper-cased here so FindScreenImage can compare upper case with upper case.
std::vector<ScreenImage> ParseScreenFile(std::string_view text) {
  const ScreenFileParts src = ReadScreenSource(text);
  const std::string& name = src.colorName;
  ScreenImage color{Upper(src.colorName), {}}, mono{Upper(src.monoName), {}};
  for (int r = 0; r < kScreenRows; ++r) {
    const std::string& chars = src.chars[r];
    std::string row = Utf8ToCp437(chars);
    // A character without a PC glyph would show as a bare '?'.
    if (std::count(row.begin(), row.end(), '?') != std::count(chars.begin(), chars.end(), '?'))
      throw std::runtime_error(name + ": a character code page 437 cannot show: " + chars);
    // Length is measured after conversion, in code page 437 bytes, so a multi-byte UTF-8 glyph
    // counts as one column; shorter rows are padded with spaces.
    if (row.size() > kScreenCols) throw std::runtime_error(name + ": row too long: " + chars);
    row.resize(kScreenCols, ' ');
    for (int c = 0; c < kScreenCols; ++c) {
      // Where the attrs row is shorter than the screen, or has a space, the cell takes the default
      // attributes.
      char key = c < static_cast<int>(src.attrs[r].size()) ? src.attrs[r][c] : ' ';
      Attrs a = src.fallback;
      if (key != ' ') {
        auto it = src.legend.find(key);
        if (it == src.legend.end()) throw std::runtime_error(name + ": no legend for '" + key + "'");
        a = it->second;
      }
      auto ch = static_cast<uint8_t>(row[c]);
      // Cells are stored row by row: row 2, column 5 is cell 2 * 80 + 5 = 165.
      color.cells[r * kScreenCols + c] = Cell{ch, static_cast<uint8_t>(a.color)};
      mono.cells[r * kScreenCols + c] = Cell{ch, static_cast<uint8_t>(a.mono)};
    }
  }
  return {color, mono};
}

const ScreenImage* FindScreenImage(std::string_view name) {
  // Built on the first call and kept for the rest of the run; a fault in any source throws out of
  // that call.
  static const std::vector<ScreenImage> images = [] {
    std::vector<ScreenImage> all;
    for (auto& src : ScreenSources())
      for (auto& img : ParseScreenFile(src.text)) all.push_back(img);
    return all;
  }();
  std::string key = Upper(name);
  // Linear search; if two images share a name, the first in source order wins.
  for (auto& img : images)
    if (img.name == key) return &img;
  return nullptr;
}
