#pragma once
#include <string>
#include <vector>

#include "model/league/league.h"

// Finding players by name, as the program stores names: in the PC's set,
// compared upper-cased with trailing blanks ignored.
// A name (in the PC's set) as names are compared: trimmed, upper-cased.
std::string NameKey(const std::string& name);
// The table rows (from 0) of the live players so named, on `team` (or on
// any team when it is -1).
std::vector<size_t> PlayersNamed(const League& league, const std::string& lastName, const std::string& firstName,
                                 int team = -1);
// The same, and when no name is equal, the names equal with accents and
// case folded away (MULLER finds MÜLLER): how a sheet typed elsewhere finds
// the roster.
std::vector<size_t> PlayersFound(const League& league, const std::string& lastName, const std::string& firstName,
                                 int team = -1);
// A name (in the PC's set) with accents and case folded away, as names from
// elsewhere are matched.
std::string FoldedNameKey(const std::string& name);
// The same of a name given in UTF-8 ("LAST, FIRST" from a command line).
std::string Utf8NameKey(const std::string& utf8);
