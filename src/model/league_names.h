#pragma once
#include <string>

// How a league's files are named: one base name of one to eight letters and
// digits, and an extension for each file.
bool IsLeagueBaseName(const std::string& base);
// DOS name of a league file: "C:DEMO.nam".
std::string LeagueFile(char drive, const std::string& baseName, const char* extension);
// Whether two leagues' files on the drive differ only in case (".nam",
// ".tms", ".dat" or ".log"): neither may then be loaded.
bool LeagueNameClashes(char drive, const std::string& baseName);
