/*
 * Lists the .nam files found on the data drive, sorted by name, in a scrolling list in window 2
 * headed by a create-new line. Choosing a league loads it and shows any note LoadLeague returns,
 * while the first line or an empty drive leads to CreateLeague after a yes answer. The chosen base
 * name is read back from the first 8 characters of its list line.
 */
#include "league/league_list.h"

#include <algorithm>
#include <vector>

#include "kit/getans.h"
#include "kit/nscroll.h"
#include "kit/wind_rez.h"
#include "league/create_league.h"
#include "league/league_files.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "shell/program_state.h"
#include "shell/prompts.h"
#include "shell/screen_commands.h"

namespace {

constexpr int kMaxLeagues = 99;

struct LeagueList {
  std::vector<std::string> files;  // base names, entry 0 = "NEW LEAGUE"
  std::vector<std::string> lines;
};

// False when the data drive holds no league.
bool BuildLeagueList(LeagueList& list) {
  std::vector<std::string> found = DosFind(std::string(1, State().dataDrive) + ":*.nam");
  if (found.empty()) return false;
  // More than the list can hold: the first 99 by name.
  std::sort(found.begin(), found.end());
  if (found.size() > kMaxLeagues) found.resize(kMaxLeagues);
  list.files = {"NEW LEAGUE"};
  list.lines = {"-------- CREATE NEW LEAGUE"};
  for (std::string name : found) {
    // The search starts at index 1, so only an extension is cut: "AL1.NAM" becomes "AL1".
    size_t dot = name.find('.', 1);
    if (dot != std::string::npos) name.resize(dot);
    std::string shown = name;
    shown.resize(8, ' ');
    std::string leagueName;
    try {
      leagueName = ReadLeagueName(name);
    } catch (const DosError&) {
      // An unreadable name file must not keep every other league from the list.
    }
    list.files.push_back(name);
    list.lines.push_back(shown + " " + leagueName);
  }
  return true;
}

}  // namespace

void LoadOrCreateLeague() {
  auto& s = State();
  ShowMenuBackdrop();
  CenterText(5, "Load or Create a League File");
  LeagueList list;
  if (!BuildLeagueList(list)) {
    AskYesNo(std::string("No League Files on Drive ") + s.dataDrive + ". Create New League? (Y/N)", 12);
    if (Answered('Y')) CreateLeague();
    return;
  }
  PrintLines(9, 4, {"This will allow you to load a League", "File or create a New League. Use the",
                    "Cursor Keys to highlight your choice.", "Then hit ENTER. Hit ESC for Main Menu."});
  s.popupAttr = s.colorDisplay ? 79 : 112;
  int row = 7, col = 44;
  // Border 122 is frame style 2 with a title line and a shadow to the lower left.
  OPENWIND(2, " FILE    LEAGUE", row, col, 34, 10, s.popupAttr, 122);
  std::string options = "A";
  SCRLWIND(list.lines, static_cast<int>(list.lines.size()), options, s.currentPlayer, 0);
  int k = s.currentPlayer;
  // currentPlayer is read as the 1-based chosen line: 0 or less leaves for the main menu, and 1 is
  // the create-new line.
  if (k <= 0) return;
  if (k == 1) {
    int r = 15, c = 4;
    GETANS("Create a New League? (Y/N)", "YyNn", s.lastAnswer, r, c, 112, 2);
    if (Answered('Y')) CreateLeague();
    return;
  }
  // Line k is entry k - 1, and its base name is the first 8 characters with the padding trimmed.
  s.leagueFileName = RightTrim(list.lines[static_cast<size_t>(k - 1)].substr(0, 8));
  ShowMessage("Loading " + RightTrim(ReadLeagueName(s.leagueFileName)), 15, 10);
  s.leagueLoaded = true;
  std::string note = LoadLeague(s.leagueFileName);
  if (!note.empty()) {
    ShowMessage(note + " Hit any key.", 18, 2);
    WaitForKey();
  }
}
