#pragma once
#include <string>

// How a league's files are named: one base name of one to eight letters and
// digits, and an extension for each file.
bool IsLeagueBaseName(const std::string& base);
struct League;
// A league file in its folder: "run/DEMO.nam".
std::string LeagueFile(const std::string& folder, const std::string& baseName, const char* extension);
std::string LeagueFile(const League& league, const char* extension);
// Whether two leagues' files in the folder differ only in case (".nam",
// ".tms", ".dat" or ".log"): neither may then be loaded.
bool LeagueNameClashes(const std::string& folder, const std::string& baseName);
