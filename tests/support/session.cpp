/*
 * Test session plumbing: a temporary folder that serves as drive C:, a reset of program-wide
 * state, and a Session that points the terminal, drives, league home and printer at that folder.
 * Run catches the script's end and hands the result to the installed judge. The screen readers
 * read the video cells back as text.
 */
#include "support/session.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "forms/field_editor.h"
#include "forms/forms.h"
#include "forms/input_window.h"
#include "host/clock.h"
#include "kit/window.h"
#include "model/store/league_files.h"
#include "pc/console.h"
#include "text/cp437.h"
#include "host/dos.h"
#include "host/printer.h"
#include "pc/screen_driver.h"
#include "pc/video.h"
#include "base/program_state.h"

TempDir::TempDir() {
  // mkdtemp replaces the Xs in place, so the template must be a writable array.
  char tmpl[] = "/tmp/hitbook-test-XXXXXX";
  if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  // Write permission is restored first, so files a test made read-only can still be removed; the
  // command's outcome is not acted on.
  std::string cmd = "chmod -R u+w '" + path_ + "' 2>/dev/null; rm -rf '" + path_ + "'";
  if (std::system(cmd.c_str()) != 0) {
  }
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  // Binary mode lets CR LF and zero bytes reach the file unchanged; an existing file is replaced.
  std::ofstream out(File(name), std::ios::binary);
  out << bytes;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool TempDir::Exists(const std::string& name) const { return access(File(name).c_str(), F_OK) == 0; }

std::vector<std::string> TempDir::List() const {
  std::vector<std::string> names;
  if (DIR* d = opendir(path_.c_str())) {
    // Names starting with a dot are skipped, which covers "." and "..".
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

void ResetEverything() {
  ResetVideo();
  ResetScreenDriver();
  ResetConsole();
  ResetKit();
  ResetInput();
  ResetProgramState();
  ResetEditor();
  ResetCurrentLeague();
}

LeagueHome HomeIn(const std::string& folder) {
  LeagueHome home;
  home.folder = folder;
  home.clock = ClockNow;
  return home;
}

League LoadIn(const std::string& folder, const std::string& base) {
  std::string note;
  return LoadLeague(HomeIn(folder), base, note);
}

std::string LoadCurrent(const std::string& baseName) {
  std::string note;
  CurrentLeague() = LoadLeague(DataDriveHome(), baseName, note);
  State().leagueLoaded = true;
  return note;
}

// The reset comes first, so no state from an earlier test carries over. After that the terminal,
// drives and current league's home point at this session, and printing goes to printer.out in its
// folder.
Session::Session() {
  ResetEverything();
  SetTerminal(&term);
  State().drives = Drives(dir.path());
  CurrentLeague().home = DataDriveHome();
  PrinterSetDestination(dir.File("printer.out"));
}

// Printer and terminal are detached here; the dir member, destroyed after this body, then removes
// the folder.
Session::~Session() {
  PrinterSetDestination("");
  SetTerminal(nullptr);
}

// When the script runs out, ScriptEnded escapes the program and becomes exit code kStillRunning
// with an empty farewell. The judge, if one is installed, then checks the exit code and the keys
// left over.
RunResult Session::Run(int expectedExit) {
  RunResult result;
  try {
    result = RunHitbook(State().drives);
  } catch (const ScriptEnded&) {
    result = {kStillRunning, ""};
  }
  if (judge) judge(result, expectedExit, term.KeysLeft());
  return result;
}

// Starts null; strict_session.cpp installs its check during static initialisation.
void (*Session::judge)(const RunResult&, int, size_t) = nullptr;

void Session::FirstStart(char colour) {
  term.Type(std::string(1, colour));
  term.Type(" ");  // past the title
}

std::string Row(int row) {
  std::string text;
  // Columns count from 1. The row's bytes are converted from CP437 to UTF-8 only after the whole
  // row is gathered.
  for (int c = 1; c <= kScreenCols; ++c) text += static_cast<char>(VideoCell(row, c).ch);
  return Cp437ToUtf8(text);
}

std::string Screen() {
  std::string all;
  for (int r = 1; r <= kScreenRows; ++r) all += Row(r) + "\n";
  return all;
}

bool ScreenHas(const std::string& text) { return Screen().find(text) != std::string::npos; }
uint8_t AttrAt(int row, int col) { return VideoCell(row, col).attr; }

std::string TextAt(int row, int col, int length) {
  std::string s;
  // Unlike Row, the bytes come back unconverted.
  for (int i = 0; i < length; ++i) s += static_cast<char>(VideoCell(row, col + i).ch);
  return s;
}
