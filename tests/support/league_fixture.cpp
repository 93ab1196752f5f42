/*
 * Builds league files byte for byte for tests. A player's fixed-width stat line is wrapped into a
 * player record with padded names, the team number and filler bytes. Twelve team records make the
 * teams file. WriteLeague writes the name, teams and players files of one league, the player
 * records joined in the order given.
 */
#include "support/league_fixture.h"

#include <cstdio>

namespace {
// Cuts to n characters or fills with blanks, so each field keeps its width: Pad("Lee", 5) gives
// "Lee  ".
std::string Pad(const std::string& s, size_t n) {
  std::string r = s.substr(0, n);
  r.resize(n, ' ');
  return r;
}

// Rounds n/d to thousandths by adding half the denominator before dividing: n=1, d=4 gives
// t=(2000+4)/8=250, printed "0.250" and then " .250". A whole result such as 1000 prints "1.000",
// and a zero or negative denominator gives " .000".
std::string Avg(long n, long d) {
  if (d <= 0) return " .000";
  long t = (n * 2000 + d) / (2 * d);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%ld.%03ld", t / 1000, t % 1000);
  std::string s = buf;
  return s.rfind("0.", 0) == 0 ? " " + s.substr(1) : s;
}
}  // namespace

std::string FixtureStatLine(const FixturePlayer& p) {
  std::vector<int> c = p.counts;
  c.resize(12, 0);
  char buf[256];
  // Averages come from counts by index: BA = H/AB (2 over 0), SLG = TB/AB (3 over 0), OBP =
  // (H+BB)/(AB+BB) (2+8 over 0+8). OBP shows " .000" when there is no hit and no walk. The team
  // prints as two digits, so "02" sorts before "10" as text.
  std::snprintf(buf, sizeof buf, "%s %c %02d %s %s %s %3d %3d %3d %3d %2d %2d %2d %3d %3d %3d %2d %2d",
                Pad(p.last, 10).c_str(), p.first.empty() ? ' ' : p.first[0], p.team, Avg(c[2], c[0]).c_str(),
                Avg(c[3], c[0]).c_str(), (c[2] + c[8] > 0 ? Avg(c[2] + c[8], c[0] + c[8]) : std::string(" .000")).c_str(),
                c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]);
  std::string line = buf;
  // A deleted player is marked by a star over the first letter of the last name.
  if (p.deleted) line[0] = '*';
  return line;
}

std::string FixturePlayerRecord(const FixturePlayer& p) {
  std::string rec = FixtureStatLine(p) + Pad(p.last, 20) + Pad(p.first, 20);
  // The team number is stored low byte first: team 10 gives bytes 10 and 0.
  rec += static_cast<char>(p.team & 0xFF);
  rec += static_cast<char>((p.team >> 8) & 0xFF);
  // The record ends in 107 blanks and then 12 zero bytes.
  rec += std::string(107, ' ') + std::string(12, '\0');
  return rec;
}

std::string FixtureTeamRecord(const std::string& team, const std::string& coach) {
  return Pad(team, 37) + Pad(coach, 25) + std::string(128, '\0');
}

std::string FixtureTeams(const std::vector<std::pair<std::string, std::string>>& teams) {
  std::string all;
  // Always twelve records: missing teams become blank records, and teams past the twelfth are
  // dropped.
  for (size_t k = 0; k < 12; ++k)
    all += k < teams.size() ? FixtureTeamRecord(teams[k].first, teams[k].second) : FixtureTeamRecord("", "");
  return all;
}

void WriteLeague(const TempDir& dir, const std::string& base, const std::string& leagueName,
                 const std::vector<std::pair<std::string, std::string>>& teams,
                 const std::vector<FixturePlayer>& players) {
  dir.Write(base + ".nam", leagueName + "\r\n");
  dir.Write(base + ".tms", FixtureTeams(teams));
  std::string dat;
  for (auto& p : players) dat += FixturePlayerRecord(p);
  dir.Write(base + ".dat", dat);
}

void WriteSmallCity(const TempDir& dir) {
  WriteLeague(dir, "CITY", "City", {{"Tigers", "Jones"}, {"Bears", ""}},
              {{"SMITH", "JOHN", 1, {10, 0, 3, 4, 1, 0, 0, 0, 1, 0, 0, 0}},
               {"JONES", "AL", 2, {8, 1, 2, 2, 0, 0, 0, 1, 0, 3, 1, 0}},
               {"HALL", "ED", 1, {}}});
}

// Only AB and H are set; the other entered figures stay as the empty braces initialise them.
BattingLine HitsLine(long record, int atBats, int hits) {
  BattingLine g{record, {}, {}};
  g.entered[kAB] = atBats;
  g.entered[kH] = hits;
  return g;
}
