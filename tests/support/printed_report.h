#pragma once
#include <string>

// The printed reports' layout rules, written out again for the expected
// streams: a line, a centred line, the rule and the caption.
inline std::string L(const std::string& t) { return t + "\r\n"; }
inline std::string C(const std::string& t) { return L(std::string((80 - t.size()) / 2 - 1, ' ') + t); }
inline const std::string kRule(76, '=');
inline const std::string kHeader = "PLAYER       TM    BA   SLG   OBP  AB   R   H  TB 2B 3B HR RBI  BB  SO SB  E";

// The heading of a page of City League's statistical report of 12-05-2026.
inline std::string Heading(const std::string& team, int page) {
  std::string h = L(" ") + L(" ") + L(" ") + C("City League") + C("Statistical Report") + C("Sorted By Order of Entry");
  if (!team.empty()) h += C(team);
  return h + C("12-05-2026") + C("Page " + std::to_string(page)) + L(" ") + L("  " + kRule) + L("  " + kHeader) +
         L("  " + kRule);
}

// The close of a table of players: the page's end, after the rule and
// which OBP it shows when a player in it has a hit-by-pitch or sacrifice fly.
inline std::string Close(bool official = false) {
  return (official ? L("  " + kRule) + L("  OBP = (H + BB + HBP) / (AB + BB + HBP + SF)") : std::string()) + "\f";
}
