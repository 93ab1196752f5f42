#pragma once
#include <string>
#include <vector>

#include "support/scripted_terminal.h"
#include "app/current_league.h"
#include "app/hitbook.h"

// A temporary directory, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  std::vector<std::string> List() const;

 private:
  std::string path_;
};

// Puts every program-wide state back to its start-up values.
void ResetEverything();

// A league's home in a folder as a command finds it: no question asked,
// the scripted terminal's clock (the computer's without one).
LeagueHome HomeIn(const std::string& folder);
// The league `base` of that folder, loaded from that home.
League LoadIn(const std::string& folder, const std::string& base);

// Loads the league's files on the data drive as the current league, as
// picking it in the league list does; returns the loading note.
std::string LoadCurrent(const std::string& baseName);

// A whole program, or a piece of it, on a scripted terminal in a temporary
// directory that is drive C:.
class Session {
 public:
  Session();
  ~Session();
  ScriptedTerminal term;
  TempDir dir;

  static constexpr int kStillRunning = -1;
  // Runs the program until it ends or the script runs out (exit code -1).
  // The test fails when the run ends with another exit code than expected,
  // or with keys or actions of the script left unused.
  RunResult Run(int expectedExit = kStillRunning);
  // What judges a run's end: the test suite's strict check (strict_session.cpp);
  // nothing for the benchmarks and fuzz targets.
  static void (*judge)(const RunResult& result, int expectedExit, size_t keysLeft);
  // Answers the colour question and passes the logo and the title.
  void FirstStart(char colour = 'Y');
};

// Screen reading. Text comes back as UTF-8 of the CP437 glyphs.
std::string Row(int row);
std::string Screen();           // all 25 rows, joined by newlines
bool ScreenHas(const std::string& text);
uint8_t AttrAt(int row, int col);
std::string TextAt(int row, int col, int length);  // raw bytes
