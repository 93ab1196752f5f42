#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "formats/exports.h"
#include "formats/site.h"
#include "model/store/league_files.h"
#include "model/seasons/seasons.h"
#include "formats/web_page.h"
#include "model/store/record_writes.h"
#include "support/league_fixture.h"
#include "support/tmux.h"

namespace {

// Headless Chromium with the flags this closed machine needs; `extra` picks
// what to do (--dump-dom, --screenshot=...). Standard error goes to `log`.
std::string Chromium(const TempDir& profile, const std::string& extra, const std::string& url, const std::string& log) {
  std::string cmd = "chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
                    "--disable-background-networking --disable-component-update --disable-sync "
                    "--enable-logging=stderr --v=0 --user-data-dir=" +
                    ShellQuote(profile.path()) + " " + extra + " " + ShellQuote(url) + " 2>" + ShellQuote(log);
  return CommandOutput(cmd);
}

// The web page in a real browser: it loads without a console error, shows
// every player, sorts by a header click, and is screenshot at phone and
// desktop widths into the build folder for a person to look at.
TEST(WebPage, LoadsShowsEveryPlayerAndSortsByAClick) {
  if (!HaveProgram("chromium")) GTEST_SKIP() << "chromium is not installed";
  Session s;
  std::vector<FixturePlayer> players = {{"SMITH", "JOHN", 1, {10, 2, 3, 4, 1, 0, 0, 1, 2, 1, 0, 0}},
                                        {"BAKER", "TOM", 2, {16, 0, 5, 8, 0, 0, 1, 0, 0, 0, 0, 0}},
                                        {"O'NEIL", "<B>", 1, {20, 1, 6, 15, 0, 0, 3, 4, 0, 2, 1, 0}}};
  WriteLeague(s.dir, "CITY", "City & Country League", {{"Tigers", "Jones"}, {"Bears", "Hall"}}, players);
  LoadCurrent("CITY");
  // Two team games, so that the page has standings, results and games.
  League league = CurrentLeague();
  for (auto [date, runs] : {std::pair{"2026-05-01", 7}, {"2026-05-08", 2}}) {
    BattingLine smith{1, {}, ExtraCounts{1, 0, 1}}, oneil{3, {}, {}};
    smith.entered[kAB] = 3;
    smith.entered[kH] = 1 + runs % 2;
    oneil.entered[kAB] = 4;
    oneil.entered[kH] = 2;
    WriteResult r = StoreTeamGame(league, {smith, oneil}, date, {1, 2, runs, 3});
    ASSERT_TRUE(r.ok()) << r.why;
    league = r.league;
  }
  std::string page = ExportHtml(league, 5, {2026, 12, 12});
  for (const char* part : {"<h2>Standings</h2>", "<h2>Results</h2>", "<details><summary>SMITH, JOHN", "<svg class=\"spark\""})
    EXPECT_NE(page.find(part), std::string::npos) << part;
  std::string file = std::string(HITBOOK_BUILD_DIR) + "/export.html";
  std::ofstream(file) << page;

  // The same page with a script at its end that clicks the HR header and
  // writes down the order the rows are then in.
  std::string probe = page;
  probe.insert(probe.rfind("</body>"),
               "<script>var th=[].slice.call(document.querySelectorAll('#players thead th'))"
               ".filter(function(t){return t.textContent==='HR';})[0];th.click();"
               "document.documentElement.setAttribute('data-order',[].slice.call("
               "document.querySelectorAll('#players tbody tr')).map(function(r){return r.cells[0].textContent;})"
               ".join('|'));</script>\n");
  std::ofstream(s.dir.File("probe.html")) << probe;

  TempDir profile;
  std::string log = s.dir.File("chromium.log");
  std::string dom = Chromium(profile, "--dump-dom", "file://" + file, log);
  ASSERT_NE(dom.find("id=\"players\""), std::string::npos) << dom.substr(0, 500);
  for (const char* name : {"SMITH, JOHN", "BAKER, TOM", "O'NEIL, &lt;B&gt;"})
    EXPECT_NE(dom.find(std::string("<td>") + name + "</td>"), std::string::npos) << name;
  EXPECT_NE(dom.find("City &amp; Country League"), std::string::npos);
  std::string console = s.dir.Read("chromium.log");
  EXPECT_EQ(console.find("Uncaught"), std::string::npos) << console;

  std::string sorted = Chromium(profile, "--dump-dom", "file://" + s.dir.File("probe.html"), log);
  EXPECT_NE(sorted.find("data-order=\"O'NEIL, &lt;B&gt;|BAKER, TOM|SMITH, JOHN\""), std::string::npos)
      << sorted.substr(0, 300);
  EXPECT_EQ(s.dir.Read("chromium.log").find("Uncaught"), std::string::npos) << s.dir.Read("chromium.log");

  // A phone: the page itself is never wider than the screen (tables scroll
  // in their own boxes), and the first choice of Player sorts A to Z, by a
  // button that a keyboard reaches.
  std::string phone = page;
  phone.insert(phone.rfind("</body>"),
               "<script>document.querySelectorAll('details').forEach(function(d){d.open=true;});"
               "var b=[].slice.call(document.querySelectorAll('#players thead th button'))"
               ".filter(function(x){return x.textContent==='Player';})[0];b.focus();b.click();"
               "document.documentElement.setAttribute('data-fits',String(document.documentElement.scrollWidth<="
               "document.documentElement.clientWidth));"
               "document.documentElement.setAttribute('data-focus',document.activeElement.textContent);"
               "document.documentElement.setAttribute('data-names',[].slice.call("
               "document.querySelectorAll('#players tbody tr')).map(function(r){return r.cells[0].textContent;})"
               ".join('|'));</script>\n");
  std::ofstream(s.dir.File("phone.html")) << phone;
  // Headless windows are never narrower than 500 pixels: the phone is a
  // frame of 390, and the page's findings are copied out of it.
  std::ofstream(s.dir.File("frame.html"))
      << "<!DOCTYPE html><html><body style=\"margin:0\"><iframe id=\"f\" src=\"phone.html\" "
         "style=\"width:390px;height:844px;border:0\"></iframe><script>document.getElementById('f').onload="
         "function(){var d=this.contentDocument.documentElement;['data-fits','data-focus','data-names'].forEach("
         "function(a){document.documentElement.setAttribute(a,d.getAttribute(a));});};</script></body></html>\n";
  std::string narrow = Chromium(profile, "--allow-file-access-from-files --virtual-time-budget=5000 --dump-dom",
                                "file://" + s.dir.File("frame.html"), log);
  EXPECT_NE(narrow.find("data-fits=\"true\""), std::string::npos) << narrow.substr(0, 300);
  EXPECT_NE(narrow.find("data-focus=\"Player\""), std::string::npos) << narrow.substr(0, 300);
  EXPECT_NE(narrow.find("data-names=\"BAKER, TOM|O'NEIL, &lt;B&gt;|SMITH, JOHN\""), std::string::npos)
      << narrow.substr(0, 300);

  for (auto [name, size] : {std::pair{"phone", "390,844"}, {"desktop", "1280,900"}}) {
    std::string shot = std::string(HITBOOK_BUILD_DIR) + "/export-" + name + ".png";
    std::remove(shot.c_str());
    Chromium(profile, std::string("--hide-scrollbars --window-size=") + size + " --screenshot=" + ShellQuote(shot),
             "file://" + file, log);
    std::ifstream png(shot, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << name;
  }
}

// The page is valid HTML with no error from the validator the suite
// installs, and scores 100 for accessibility in Lighthouse.
TEST(WebPage, PassesTheValidatorAndTheAccessibilityAudit) {
  const std::string tools = std::string(HITBOOK_SOURCE_DIR) + "/tools";
  const std::string validator = tools + "/node_modules/.bin/html-validate";
  if (access(validator.c_str(), X_OK) != 0) GTEST_SKIP() << "html-validate is not installed (make test installs it)";
  Session s;
  WriteLeague(s.dir, "CITY", "City & Country League", {{"Tigers", "Jones"}, {"Bears", "Hall"}},
              {{"SMITH", "JOHN", 1, {10, 2, 3, 4, 1, 0, 0, 1, 2, 1, 0, 0}}, {"O'NEIL", "<B>", 2, {}}});
  LoadCurrent("CITY");
  BattingLine smith{1, {}, {}};
  smith.entered[kAB] = 3;
  WriteResult r = StoreTeamGame(CurrentLeague(), {smith, smith}, "2026-05-01", {1, 0, 4, 4});
  ASSERT_FALSE(r.ok()) << "one player, two lines";
  r = StoreTeamGame(CurrentLeague(), {smith}, "2026-05-01", {1, 0, 4, 4});
  ASSERT_TRUE(r.ok()) << r.why;
  r = StoreTeamGame(r.league, {smith}, "2026-05-02", {1, 2, 5, 4});
  ASSERT_TRUE(r.ok()) << r.why;
  s.dir.Write("page.html", ExportHtml(r.league, 1, {2026, 12, 12}));
  std::string said = CommandOutput(ShellQuote(validator) + " " + ShellQuote(s.dir.File("page.html")) + " 2>&1; echo rc=$?");
  EXPECT_NE(said.find("rc=0"), std::string::npos) << said;

  if (!HaveProgram("chromium")) GTEST_SKIP() << "chromium is not installed";
  std::string audit = CommandOutput("cd " + ShellQuote(tools) + " && node audit-accessibility.mjs " +
                                    ShellQuote(s.dir.File("page.html")) + " 2>&1");
  EXPECT_NE(audit.find("score 100\n"), std::string::npos) << audit;
}

// Every page of a site with two closed seasons is valid HTML, and each
// kind of page scores at least 95 for accessibility. The sanitized build
// writes the same bytes, so only the plain build runs the slow audit.
TEST(WebSite, EveryPagePassesTheValidatorAndEachKindTheAudit) {
  const std::string tools = std::string(HITBOOK_SOURCE_DIR) + "/tools";
  const std::string validator = tools + "/node_modules/.bin/html-validate";
  if (access(validator.c_str(), X_OK) != 0) GTEST_SKIP() << "html-validate is not installed (make test installs it)";
  Session s;
  WriteLeague(s.dir, "CITY", "City & Country League", {{"Tigers", "Jones"}, {"Bears", "Hall"}},
              {{"SMITH", "JOHN", 1, {}}, {"O'NEIL", "<B>", 2, {}}});
  auto load = [&] { return LoadIn(s.dir.path(), "CITY"); };
  for (const char* season : {"2024", "2025", ""}) {
    BattingLine smith{1, {}, ExtraCounts{1, 0, 0}}, oneil{2, {}, {}};
    smith.entered[kAB] = 4;
    smith.entered[kH] = 2;
    oneil.entered[kAB] = 3;
    std::string year = *season ? season : "2026";
    ASSERT_TRUE(StoreTeamGame(load(), {smith}, year + "-05-01", {1, 2, 5, 3}).ok());
    ASSERT_TRUE(StoreTeamGame(load(), {oneil}, year + "-05-01", {2, 1, 3, 5}).ok());
    if (*season) {
      ASSERT_TRUE(StartNewSeason(load(), season).result.ok());
    }
  }
  std::string files, audited;
  for (const SitePage& p : LeagueSite(load(), {2026, 12, 12})) {
    s.dir.Write(p.file, p.html);
    files += " " + ShellQuote(s.dir.File(p.file));
    for (const char* kind : {"index.html", "season-2024.html", "careers.html", "records.html", "team-1.html", "player-open-1.html"})
      if (p.file == kind) audited += " " + ShellQuote(s.dir.File(p.file));
  }
  std::string said = CommandOutput(ShellQuote(validator) + files + " 2>&1; echo rc=$?");
  EXPECT_NE(said.find("rc=0"), std::string::npos) << said;

  if (HITBOOK_SANITIZED) GTEST_SKIP() << "the audit runs in the plain build";
  if (!HaveProgram("chromium")) GTEST_SKIP() << "chromium is not installed";
  std::string audit = CommandOutput("cd " + ShellQuote(tools) + " && node audit-accessibility.mjs" + audited + " 2>&1");
  int scored = 0;
  for (size_t at = audit.find("score "); at != std::string::npos; at = audit.find("score ", at + 1), ++scored)
    EXPECT_GE(std::stoi(audit.substr(at + 6)), 95) << audit;
  EXPECT_EQ(scored, 6) << audit;
}

}  // namespace
