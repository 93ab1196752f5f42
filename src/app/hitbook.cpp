/*
 * Runs the interactive program: it starts up the display and drives, may load a league named on
 * the command line, and then runs main menu passes forever. Each pass hands its note to the next
 * one. The run leaves only by exception: a ProgramEnd gives its exit code and farewell, and a
 * DosError gives the failure stop's bottom-row message with exit code 1.
 */
#include "app/hitbook.h"

#include "host/drives.h"
#include "kit/window.h"
#include "pc/console.h"
#include "host/dos.h"
#include "host/program_end.h"
#include "app/config.h"
#include "app/current_league.h"
#include "model/store/league_files.h"
#include "app/failure_stop.h"
#include "app/main_menu.h"
#include "base/program_state.h"
#include "base/prompts.h"
#include "base/screen_commands.h"

namespace {

void StartUp(const Drives& drives) {
  auto& s = State();
  s.drives = drives;
  // GETDRIVE reports the drive as a number counted from 1 for A, so 3 maps to 'A' + 2 = 'C'.
  int drive = 3;
  GETDRIVE(s.drives, drive);
  s.dataDrive = static_cast<char>('A' + drive - 1);
  INITWIND(1, 2, 8, 1, 1);
  // The retry question is set before the configuration or any screen file is read.
  s.drives.retry = [](const std::string& question) { return AskYesNo(question, 12) == 'Y'; };
  ReadConfiguration();
  ApplyDisplayType();
  ConsoleColor(7, 0);
  ConsoleCls();
  ConsoleLocate(1, 1);
  ConsoleShowCursor(false);
  LoadScreenLibrary("hitbook4");
  ShowScreen(s.logoScreen);
  Pause(2.0);
  ShowScreen(s.titleScreen);
  WaitForKey();
}

// The league named on the command line, as the league list loads one.
void OpenLeague(const std::string& base) {
  std::string note;
  // The load note is shown, and the key waited for, only when the load produced one.
  MakeCurrent(LoadLeague(DataDriveHome(), base, note));
  State().leagueLoaded = true;
  if (!note.empty()) ShowAndWait(note, 18, 2);
}

}  // namespace

RunResult RunHitbook(const Drives& drives, const std::string& league) {
  try {
    StartUp(drives);
    if (!league.empty()) OpenLeague(league);
    std::string note;
    for (;;) note = MainMenuPass(note);
  } catch (const ProgramEnd& end) {
    ConsoleShow();
    return {end.exitCode, end.farewell};
  } catch (const DosError& error) {
    return FailureStop(error, State().drives);
  }
}
