#pragma once
#include <string>

// One fill-in field of a form.
struct FieldDef {
  int column = 1, row = 1, length = 1;
  char kind = 'C';  // C text, N number, D date, M one of M/F, Y one of Y/N
  std::string picture;
  float minimum = 0, maximum = 0;
  int foreground = 0, background = 7;
  int literalCount = 0;
};


// Picture cells and numbers as the fields show them.
bool IsLiteralCell(char pictureChar);
void PrepareField(const FieldDef& f, std::string& text);
std::string NumberText(double value);  // as BASIC prints a number: " 12", "-3"
double FieldValue(const std::string& text);
