#include "app/league_list.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "kit/answer_prompt.h"
#include "kit/pick_list.h"
#include "kit/window.h"
#include "app/create_league.h"
#include "app/current_league.h"
#include "model/store/league_files.h"
#include "model/league/league_names.h"
#include "model/league/season_names.h"
#include "pc/console.h"
#include "host/dos.h"
#include "base/program_state.h"
#include "base/prompts.h"
#include "base/screen_commands.h"
#include "text/text.h"

namespace {

// The cap counts leagues only, and their closed-season lines come on top of it.
constexpr int kMaxLeagues = 99;

// A line's index selects the file and season at the same index in the other two vectors.
struct LeagueList {
  std::vector<std::string> files;    // base names, entry 0 = "NEW LEAGUE"
  std::vector<std::string> seasons;  // a closed season's name beside its base name, else ""
  std::vector<std::string> lines;
};

// A league's closed seasons, each a line of its own under it: looked at and
// printed, never changed.
void AddClosedSeasons(LeagueList& list, const std::string& folder, const std::string& base, const std::string& shown) {
  LeagueHome home;
  home.folder = folder;
  for (const std::string& season : DosFolders(SeasonsFolder(home, base))) {
    // A season is listed only if its name passes IsSeasonName and its folder holds the league's
    // .nam file; a negative length counts as missing.
    if (!IsSeasonName(season) || DosFileLength(LeagueFile(SeasonFolder(home, base, season), base, ".nam")) < 0) continue;
    list.files.push_back(base);
    list.seasons.push_back(season);
    list.lines.push_back(shown + " Season " + season + " (closed)");
  }
}

// False when the data drive holds no league.
bool BuildLeagueList(LeagueList& list) {
  std::vector<std::string> found, names = DosFind(State().drives.PathOf(std::string(1, State().dataDrive) + ":*.nam"));
  std::sort(names.begin(), names.end());
  std::set<std::string> seen;
  for (const std::string& name : names) {
    // The four characters of ".nam" are stripped, so "CITY.nam" gives "CITY".
    std::string base = name.substr(0, name.size() - 4);
    // Only names the program can load; leagues that differ only in case once.
    if (!IsLeagueBaseName(base) || !seen.insert(UpperAscii(base)).second) continue;
    found.push_back(base);
  }
  if (found.empty()) return false;
  // More than the list can hold: the first 99 by name.
  std::sort(found.begin(), found.end());
  // With 120 leagues, only the first 99 by name are kept.
  if (found.size() > kMaxLeagues) found.resize(kMaxLeagues);
  list.files = {"NEW LEAGUE"};
  list.seasons = {""};
  list.lines = {"-------- CREATE NEW LEAGUE"};
  for (const std::string& name : found) {
    std::string shown = name;
    // The base name is padded or cut to 8 characters, so the league names line up in one column.
    shown.resize(8, ' ');
    std::string leagueName;
    try {
      // A failed read leaves the league name blank but keeps the line.
      leagueName = ReadLeagueName(DataFolder(), name);
    } catch (const DosError&) {
      // An unreadable name file must not keep every other league from the list.
    }
    list.files.push_back(name);
    list.seasons.push_back("");
    list.lines.push_back(shown + " " + leagueName);
    AddClosedSeasons(list, DataFolder(), name, shown);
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
    if (AskYesNo(std::string("No League Files on Drive ") + s.dataDrive + ". Create New League? (Y/N)", 12) == 'Y') CreateLeague();
    return;
  }
  PrintLines(9, 4, {"This will allow you to load a League", "File or create a New League. Use the",
                    "Cursor Keys to highlight your choice.", "Then hit ENTER. Hit ESC for Main Menu."});
  s.popupAttr = PopupAttribute(s.colorDisplay);
  int row = 7, col = 44;
  OPENWIND(2, " FILE    LEAGUE", row, col, 34, 10, s.popupAttr, 122);
  std::string options = "A";
  // currentPlayer is the shared selection, and SCRLWIND writes the chosen line number back into
  // it.
  SCRLWIND(list.lines, static_cast<int>(list.lines.size()), options, s.currentPlayer, 0);
  int k = s.currentPlayer;
  // A selection of zero or less leaves without loading anything.
  if (k <= 0) return;
  if (k == 1) {
    int r = 15, c = 4;
    std::string answer;
    GETANS("Create a New League? (Y/N)", "YyNn", answer, r, c, 112, 2);
    if (answer == "Y") CreateLeague();
    return;
  }
  std::string chosen = list.files[static_cast<size_t>(k - 1)];
  const std::string& season = list.seasons[static_cast<size_t>(k - 1)];
  const LeagueHome home = DataDriveHome();
  // A name the clash check flags is refused with a message, and nothing is loaded.
  if (LeagueNameClashes(home.folder, chosen)) {
    ShowAndWait("Two leagues clash in the name " + UpperAscii(chosen) + ": rename one.", 15, 6);
    return;
  }
  ShowMessage("Loading " + RightTrim(ReadLeagueName(home.folder, chosen)), 15, 10);
  std::string note;
  LeagueHome from = home;
  // A closed season loads the same base name from its season folder.
  if (!season.empty()) from.folder = SeasonFolder(home, chosen, season);
  MakeCurrent(LoadLeague(from, chosen, note));
  if (!season.empty())
    note = "Closed season " + season + ": read and print only." +
           (note.empty() ? "" : " " + note);
  s.leagueLoaded = true;
  if (!note.empty()) {
    ShowAndWait(note, 18, 2);
  }
}
