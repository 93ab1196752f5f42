#pragma once
#include <array>
#include <string>

extern const std::array<std::string, 18> kSortKeyNames;
extern const std::array<std::string, 7> kPlayerActionItems;
extern const std::array<std::string, 3> kSetupItems;
extern const std::string kStatLineTemplate;
extern const std::string kDriveLetters;
extern const std::string kFileNameCharacters;
extern const std::string kPlayerHeader;
extern const std::string kTeamHeader;
extern const std::string kRuleLine;
extern const std::string kBlankLine78;
// A sort caption as the status lines show it: from its fourth character on.
std::string SortCaption(int key);
