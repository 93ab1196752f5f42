#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/batting/batting_line.h"
#include "support/league_fixture.h"

// The full-screen program on a league of three teams and two players, the
// league loaded; a player's form opened from the list.
inline const std::string kHome = PcKey(KeyName::kHome);

class Flows : public ::testing::Test {
 protected:
  void SetUp() override {
    s.dir.Write("hitbook.cfg", "C\r\n");
    WriteLeague(s.dir, "CITY", "City League", {{"Tigers", "Jones"}, {"Bears", "Smith"}, {"Lions", "Hall"}}, players);
    original = s.dir.Read("CITY.dat");
    s.term.Type(" 1C");  // load the league
  }
  void OpenPlayer(int n, char action) {
    s.term.Type("2");
    s.term.Key(kHome);
    for (int i = 1; i < n; ++i) s.term.Key(PcKey(KeyName::kDown));
    s.term.Type("\r");
    s.term.Type(std::string(1, action));
  }
  std::string Record(int n) { return s.dir.Read("CITY.dat").substr(static_cast<size_t>((n - 1) * kPlayerRecordLength), kPlayerRecordLength); }
  std::vector<FixturePlayer> players = {
      {"Smith", "John", 1, {10, 0, 3, 4, 1, 0, 0, 0, 1, 0, 0, 0}},
      {"Jones", "Al", 2, {8, 1, 2, 2, 0, 0, 0, 1, 0, 3, 1, 0}},
  };
  Session s;
  std::string original;
};
