#include "base/fixed_texts.h"

const std::array<std::string, 18> kSortKeyNames = {
    " 1. Order of Entry", " 1. Name",       " 2. Team",      " 3. Batting Avg.", " 4. Slug Pct.",
    " 5. On Base Pct.",   " 6. At Bats",    " 7. Runs",      " 8. Hits",         " 9. Total Bases",
    "10. Doubles",        "11. Triples",    "12. Home Runs", "13. RBI's",        "14. Walks",
    "15. Strikeouts",     "16. Stolen Bases", "17. Errors",
};
const std::array<std::string, 7> kPlayerActionItems = {
    "1. Enter Game Stats", "2. Change Player Totals", "3. Change Roster Info",
    "4. Delete Player",    "5. Return to List",       "6. Main Menu",
    "7. Game Log",
};
const std::array<std::string, 3> kSetupItems = {"Change Data Drive", "Set Monitor Type", "Main Menu"};
const std::string kStatLineTemplate =
    "             00  .000  .000  .000   0   0   0   0  0  0  0   0   0   0  0  0";
const std::string kDriveLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kFileNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
const std::string kPlayerHeader =
    " PLAYER       TM    BA   SLG   OBP  AB   R   H  TB 2B 3B HR RBI  BB  SO SB  E";
const std::string kTeamHeader =
    "TM    AVG   OBP   SLG   AB RUNS HITS   TB  2B  3B  HR RBI   BB   SO   SB ERR";
const std::string kRuleLine(76, '=');
const std::string kBlankLine78(78, ' ');

std::string SortCaption(int key) {
  if (key < 0 || key > 17) key = 0;
  return kSortKeyNames[static_cast<size_t>(key)].substr(3);
}
