#include "pc/screen_library.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

#include "text/cp437.h"
#include "text/text.h"

namespace {

std::string Upper(std::string_view s) { return UpperAscii(std::string(s)); }

struct Attrs {
  int color = 0x1F, mono = 0x0F;
};

}  // namespace

std::vector<ScreenImage> ParseScreenFile(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line, colorName, monoName;
  std::map<char, Attrs> legend;
  Attrs fallback;
  std::vector<std::string> chars, attrs;
  std::vector<std::string>* section = nullptr;
  while (std::getline(in, line)) {
    if (section) {
      if (line == "end") {
        section = nullptr;
        continue;
      }
      section->push_back(line);
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "image") {
      words >> colorName >> monoName;
    } else if (word == "legend" || word == "default") {
      std::string key;
      if (word == "legend") words >> key;
      Attrs a;
      words >> std::hex >> a.color >> a.mono;
      if (!words) throw std::runtime_error("bad legend line: " + line);
      if (word == "default")
        fallback = a;
      else
        legend[key.at(0)] = a;
    } else if (word == "chars") {
      section = &chars;
    } else if (word == "attrs") {
      section = &attrs;
    } else {
      throw std::runtime_error("unknown line: " + line);
    }
  }
  if (colorName.empty() || monoName.empty()) throw std::runtime_error("image names missing");
  if (chars.size() != kScreenRows) throw std::runtime_error(colorName + ": chars must have 25 rows");
  if (attrs.size() != kScreenRows) throw std::runtime_error(colorName + ": attrs must have 25 rows");

  ScreenImage color{Upper(colorName), {}}, mono{Upper(monoName), {}};
  for (int r = 0; r < kScreenRows; ++r) {
    std::string row = Utf8ToCp437(chars[r]);
    // A character without a PC glyph would show as a bare '?'.
    if (std::count(row.begin(), row.end(), '?') != std::count(chars[r].begin(), chars[r].end(), '?'))
      throw std::runtime_error(colorName + ": a character code page 437 cannot show: " + chars[r]);
    if (row.size() > kScreenCols) throw std::runtime_error(colorName + ": row too long: " + chars[r]);
    row.resize(kScreenCols, ' ');
    for (int c = 0; c < kScreenCols; ++c) {
      char key = c < static_cast<int>(attrs[r].size()) ? attrs[r][c] : ' ';
      Attrs a = fallback;
      if (key != ' ') {
        auto it = legend.find(key);
        if (it == legend.end()) throw std::runtime_error(colorName + ": no legend for '" + key + "'");
        a = it->second;
      }
      auto ch = static_cast<uint8_t>(row[c]);
      color.cells[r * kScreenCols + c] = Cell{ch, static_cast<uint8_t>(a.color)};
      mono.cells[r * kScreenCols + c] = Cell{ch, static_cast<uint8_t>(a.mono)};
    }
  }
  return {color, mono};
}

const ScreenImage* FindScreenImage(std::string_view name) {
  static const std::vector<ScreenImage> images = [] {
    std::vector<ScreenImage> all;
    for (auto& src : ScreenSources())
      for (auto& img : ParseScreenFile(src.text)) all.push_back(img);
    return all;
  }();
  std::string key = Upper(name);
  for (auto& img : images)
    if (img.name == key) return &img;
  return nullptr;
}
