// Seed corpora for the fuzz targets, made from the test fixtures.
#include <sys/stat.h>

#include <fstream>

#include "support/league_fixture.h"

namespace {
// mkdir's result is ignored, so an existing folder is reused, and the bytes are written unchanged
// in binary.
void Seed(const std::string& dir, const std::string& name, const std::string& bytes) {
  mkdir(dir.c_str(), 0755);
  std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
}
}  // namespace

int main(int argc, char** argv) {
  // With no argument the corpus goes under "fuzz-corpus".
  std::string root = argc > 1 ? argv[1] : "fuzz-corpus";
  mkdir(root.c_str(), 0755);
  // The team list holds one team with no coach and one entry with neither name.
  std::string teams = FixtureTeams({{"Tigers", "Jones"}, {"Bears", ""}, {"", ""}, {"Lions", "Hall"}});
  std::string players;
  // The third player carries large counts and the second has empty counts with its flag set.
  for (FixturePlayer p : {FixturePlayer{"Smith", "John", 1, {10, 2, 3, 4, 1, 0, 0, 2, 1, 2, 0, 1}},
                          FixturePlayer{"Gone", "Bob", 2, {}, true},
                          FixturePlayer{"Jones", "Al", 12, {999, 99, 999, 999, 99, 99, 99, 999, 999, 999, 99, 99}}})
    players += FixturePlayerRecord(p);
  // Name, teams and players are joined by "@@@@", the marker Parts() splits the league target's
  // input at.
  Seed(root + "/league_files", "league", "City League\r\n@@@@" + teams + "@@@@" + players);
  // The teams and players are cut short at 200 and 300 bytes to give the loader partial records.
  Seed(root + "/league_files", "partial", "x\r\n@@@@" + teams.substr(0, 200) + "@@@@" + players.substr(0, 300));
  Seed(root + "/game_log", "season",
       "{\"entry\":1,\"time\":\"2026-05-01T10:00:00\",\"kind\":\"game\",\"record\":1,\"player\":\"SMITH, JOHN\","
       "\"before\":null,\"after\":null,\"counts\":[4,0,1,1,0,0,0,0,0,0,0,0],\"extras\":[1,0,0]}\n"
       "{\"entry\":2,\"time\":\"2026-05-01T10:00:00\",\"kind\":\"result\",\"record\":0,\"player\":\"\","
       "\"before\":null,\"after\":null,\"date\":\"2026-05-01\",\"team\":1,\"opponent\":2,\"runs\":[3,2],\"lines\":[1]}\n"
       "{\"entry\":3,\"time\":\"2026-05-02T10:00:00\",\"kind\":\"undo\",\"record\":0,\"player\":\"\","
       "\"before\":null,\"after\":null,\"undoes\":2,\"lines\":[]}\n");
  Seed(root + "/config", "colour", "C\r\n");
  Seed(root + "/config", "mono", "M\r\n");
  Seed(root + "/config", "empty", "");
  // Explicit lengths are needed because the keys hold 0 bytes, each taking the next byte as a scan
  // code in KeysFrom.
  Seed(root + "/field_editor", "game", std::string("\x01" "572\r-5\r\x00\x48\x00\x53x\x1b", 15));
  Seed(root + "/field_editor", "player", std::string("\x06smith\rjo\r15\x1b\x00\x52\x00\x47", 18));
  // The header traces to mode kModes[4] = "0", width 1 + 6 = 7 and frame 1, and the typed keys
  // then follow.
  Seed(root + "/input_window", "numeric", std::string("\x04\x06\x01" "12.5\x00\x4B\x00\x53\r", 13));
  // The header gives mode "D", then 1 is odd so the width is 8, and 2 % 3 == 2 selects frame 102.
  Seed(root + "/input_window", "date", std::string("\x08\x01\x02" "02/29/84\r", 12));
  // The header gives 21 items, 9 rows and options "A" with border 1, and the starting selection is
  // 20.
  Seed(root + "/pick_list", "paging", std::string("\x14\x06\x01\x00\x51\x00\x49\x00\x4F\x00\x47\r", 13));
  Seed(root + "/pick_list", "marks", std::string("\x05\x03\x03+-  \x00\x52\r", 11));
  return 0;
}
