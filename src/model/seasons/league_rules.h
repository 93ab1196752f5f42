#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "model/league/league.h"

// The rules a league plays by, from NAME.rules beside its files (TOML);
// without the file, the defaults.
enum class TieRule { kHalf, kNone };  // a tie counts half a win, or not at all: W / (W + L)
enum class QualifyBasis { kPlayed, kScheduled };
enum class Tiebreak { kPct, kHeadToHead, kRunDifference, kRunsAllowed };

struct LeagueRules {
  TieRule ties = TieRule::kHalf;
  double qualifyPaPerGame = 3.1;  // plate appearances a team game to lead a rate
  QualifyBasis qualifyBasis = QualifyBasis::kPlayed;
  int scheduledGames = 0;         // 0: the team's games played
  std::vector<Tiebreak> tiebreak = {Tiebreak::kPct, Tiebreak::kHeadToHead};
  bool fromFile = false;
};

// A rules file that cannot be used: its message names FILE:LINE and what
// was expected there.
struct RulesError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string RulesFile(const League& league);
LeagueRules ReadRules(const League& league);  // RulesError for a bad file
LeagueRules ParseRules(const std::string& text, const std::string& shownName);
// The rules as a rules file, a comment on each key.
std::string RulesText(const LeagueRules& rules);
// One line for a page or a report: "Ties count half a win; ...".
std::string RulesSummary(const LeagueRules& rules);
