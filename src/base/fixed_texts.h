/*
 * Declares the shared menu items, character sets and blank line that are defined in
 * fixed_texts.cpp.
 */
#pragma once
#include <array>
#include <string>

extern const std::array<std::string, 8> kPlayerActionItems;
extern const std::array<std::string, 4> kSetupItems;
extern const std::string kDriveLetters;
extern const std::string kFileNameCharacters;
extern const std::string kBlankLine78;
