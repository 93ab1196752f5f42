/*
 * Reads, checks and writes the league's rules file, in TOML. ParseRules takes each top-level key
 * in turn and checks its type and range. It throws a RulesError naming FILE:LINE for anything
 * else, unknown keys included, and keys left out keep LeagueRules' defaults. ReadRules gives the
 * defaults when the file does not exist. RulesText writes rules back under the same keys with a
 * comment on each, and RulesSummary makes the one-line description for pages and reports.
 */
#include "model/seasons/league_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <toml++/toml.h>

#include "host/dos.h"
#include "model/league/league_names.h"

namespace {

// Indexed by Tiebreak's value, so the order must stay kPct, kHeadToHead, kRunDifference,
// kRunsAllowed.
const char* const kTiebreakNames[] = {"pct", "head_to_head", "run_difference", "runs_allowed"};

[[noreturn]] void Refuse(const std::string& file, const toml::source_region& where, const std::string& what) {
  throw RulesError(file + ":" + std::to_string(where.begin.line) + ": " + what);
}

std::string Number(double value) {
  char buf[32];
  // %g writes 3.1 as "3.1" and 3 as "3", not "3.000000".
  std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

void ReadTiebreak(const toml::node& node, const std::string& file, LeagueRules& rules) {
  const toml::array* list = node.as_array();
  if (!list || list->empty()) Refuse(file, node.source(), "tiebreak must be a list such as [\"pct\", \"head_to_head\"]");
  // The file's list replaces the default one instead of adding to it, so ["head_to_head"] alone
  // drops pct.
  rules.tiebreak.clear();
  for (const toml::node& item : *list) {
    std::optional<std::string> name = item.value<std::string>();
    bool known = false;
    // An item that is not a string leaves name empty, so it is refused just like an unknown name.
    for (int k = 0; name && k < 4; ++k)
      if (*name == kTiebreakNames[k]) {
        rules.tiebreak.push_back(static_cast<Tiebreak>(k));
        known = true;
      }
    if (!known) Refuse(file, item.source(), "tiebreak takes \"pct\", \"head_to_head\", \"run_difference\" or \"runs_allowed\"");
  }
}

}  // namespace

std::string RulesFile(const League& league) { return LeagueFile(league, ".rules"); }

LeagueRules ParseRules(const std::string& text, const std::string& file) {
  toml::table table;
  try {
    table = toml::parse(text, file);
  } catch (const toml::parse_error& e) {
    // Refuse always throws, so the code below only ever sees a parsed table.
    Refuse(file, e.source(), std::string(e.description()));
  }
  LeagueRules rules;
  rules.fromFile = true;
  for (const auto& [key, node] : table) {
    const std::string name(key.str());
    if (name == "ties") {
      std::optional<std::string> v = node.value<std::string>();
      if (!v || (*v != "half" && *v != "none")) Refuse(file, node.source(), "ties is \"half\" or \"none\"");
      // Reached only with "half" or "none", because any other value has thrown above.
      rules.ties = *v == "half" ? TieRule::kHalf : TieRule::kNone;
    } else if (name == "qualify_pa_per_game") {
      std::optional<double> v = node.value<double>();
      // NaN and infinities are refused along with anything outside 0 to 20.
      if (!v || !std::isfinite(*v) || *v < 0 || *v > 20) Refuse(file, node.source(), "qualify_pa_per_game is a number from 0 to 20, such as 3.1");
      rules.qualifyPaPerGame = *v;
    } else if (name == "qualify_basis") {
      std::optional<std::string> v = node.value<std::string>();
      if (!v || (*v != "played" && *v != "scheduled")) Refuse(file, node.source(), "qualify_basis is \"played\" or \"scheduled\"");
      rules.qualifyBasis = *v == "played" ? QualifyBasis::kPlayed : QualifyBasis::kScheduled;
    } else if (name == "scheduled_games") {
      // value_exact takes only a TOML integer, so 162.0 is refused rather than rounded.
      std::optional<int64_t> v = node.value_exact<int64_t>();
      if (!v || *v < 0 || *v > 999) Refuse(file, node.source(), "scheduled_games is a whole number from 0 to 999");
      rules.scheduledGames = static_cast<int>(*v);
    } else if (name == "tiebreak") {
      ReadTiebreak(node, file, rules);
    } else {
      Refuse(file, node.source(),
             "unknown key " + name + " (ties, qualify_pa_per_game, qualify_basis, scheduled_games, tiebreak)");
    }
  }
  return rules;
}

LeagueRules ReadRules(const League& league) {
  const std::string file = RulesFile(league);
  // A missing file gives the defaults with fromFile false; a file that exists, even an empty one,
  // gives fromFile true.
  if (DosFileLength(file) < 0) return LeagueRules{};
  // Reads at most 64 KiB of the file.
  return ParseRules(DosReadFile(file, 64L << 10), file);
}

std::string RulesText(const LeagueRules& r) {
  std::string tiebreak;
  for (Tiebreak t : r.tiebreak) tiebreak += std::string(tiebreak.empty() ? "" : ", ") + "\"" + kTiebreakNames[static_cast<int>(t)] + "\"";
  return std::string("# The league's rules. Delete a key for its default.\n\n") +
         "# \"half\": a tie counts half a win; \"none\": PCT = W / (W + L), ties shown, not counted.\n" +
         "ties = \"" + (r.ties == TieRule::kHalf ? "half" : "none") + "\"\n\n" +
         "# Plate appearances a team game a hitter needs to lead a rate (AVG, SLG, OBP, OPS).\n" +
         "qualify_pa_per_game = " + Number(r.qualifyPaPerGame) + "\n\n" +
         "# \"played\": the team's games played; \"scheduled\": scheduled_games.\n" +
         "qualify_basis = \"" + (r.qualifyBasis == QualifyBasis::kPlayed ? "played" : "scheduled") + "\"\n\n" +
         "# Games each team is scheduled to play (0: its games played).\n" +
         "scheduled_games = " + std::to_string(r.scheduledGames) + "\n\n" +
         "# How teams level on the first are ordered, in turn: \"pct\", \"head_to_head\",\n" +
         "# \"run_difference\", \"runs_allowed\"; then wins, then team number.\n" +
         "tiebreak = [" + tiebreak + "]\n";
}

std::string RulesSummary(const LeagueRules& r) {
  std::string tiebreak;
  for (Tiebreak t : r.tiebreak) tiebreak += std::string(tiebreak.empty() ? "" : ", ") + kTiebreakNames[static_cast<int>(t)];
  std::replace(tiebreak.begin(), tiebreak.end(), '_', ' ');  // "head to head", as a person writes it
  return std::string(r.ties == TieRule::kHalf ? "A tie counts as half a win" : "Ties are not counted: PCT = W / (W + L)") +
         "; rate leaders need " + Number(r.qualifyPaPerGame) + " plate appearances a team game " +
         (r.qualifyBasis == QualifyBasis::kPlayed || r.scheduledGames == 0 ? "played"
                                                                           : "of " + std::to_string(r.scheduledGames) + " scheduled") +
         "; ties in the standings broken by " + tiebreak + (r.fromFile ? "." : " (the defaults).");
}
