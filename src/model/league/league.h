#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/calendar_date.h"
#include "host/dos.h"

// What a league needs of the machine, handed in when it is loaded: the
// folder its files stand in, whom to ask while another copy keeps one of
// them locked, and the clock that dates its changes and reports (nothing in
// the model reads a clock of its own).
struct LeagueHome {
  std::string folder = ".";
  RetryQuestion askRetry;
  std::function<ClockReading()> clock;  // none: every change at 2000-01-01T00:00:00
  // Set by loading: the closed season the folder holds ("" for the open
  // one). A closed season is read, never written.
  std::string closedSeason;
  ClockReading Now() const { return clock ? clock() : ClockReading{}; }
};

// A league as a plain value: what its three files hold, the player table in
// its current order, and what was loaded (to notice another copy's changes).
// The interactive program keeps one current league; the file code, team
// totals, sorting and every report take one as an argument.
struct League {
  LeagueHome home;
  std::string fileName = "NO LEAGUE SELECTED";      // base name of its files
  std::string name;
  std::array<std::string, 13> teamNames{}, coachNames{};  // index 1..12
  int teamCount = 0;
  // Entry i-1 is player i: the stat line, three blanks, the record number.
  std::vector<std::string> playerLines;
  // Stat line, names and team of each live record as loaded or last written.
  std::map<long, std::string> loadedRecords;
  int sortKey = 0;        // 0 order of entry, 1-17 the statistic last sorted by
  int deletionMarks = 0;  // players marked "*" not yet marked in the file

  int PlayerCount() const { return static_cast<int>(playerLines.size()); }
};
