#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "pc/video.h"

// One .scr file of src/images: a colour and a monochrome image that share
// their characters and differ in the attributes given by the legend.
struct ScreenSource {
  const char* file;
  const char* text;
};
const std::vector<ScreenSource>& ScreenSources();  // generated at build time

struct ScreenImage {
  std::string name;
  Grid cells;
};

// Parses one .scr text into its images; throws std::runtime_error naming
// the fault, so a bad image file fails the build's tests, not a user.
std::vector<ScreenImage> ParseScreenFile(std::string_view text);
// The image of that name (case ignored) from the compiled-in library.
const ScreenImage* FindScreenImage(std::string_view name);
