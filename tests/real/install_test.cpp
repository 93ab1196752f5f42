/*
 * Checks the install rules in two stages. First a `make -n` dry run confirms that the install
 * target passes DESTDIR and PREFIX on to `cmake --install`. Then a real stripped install goes into
 * a temporary DESTDIR, and the test checks the staged tree. It checks that every expected file
 * exists, that the installed binary prints the same version as the build binary, and that it reads
 * the installed demo league. When `man` is present it checks that the page renders, and it checks
 * that the bash completion answers a few command lines.
 */
#include <gtest/gtest.h>

#include "support/session.h"
#include "support/tmux.h"

namespace {

// The install rules put everything under the prefix below DESTDIR; the
// installed program runs, its man page renders, its completion completes.
TEST(Install, PutsTheProgramManPageCompletionAndDemoUnderThePrefix) {
  TempDir stage;
  const std::string build = ShellQuote(HITBOOK_BUILD_DIR), root = stage.path() + "/usr";
  // What `make install DESTDIR=... PREFIX=...` runs, and that it runs it so.
  std::string planned = CommandOutput("make -n -s -C " + ShellQuote(HITBOOK_SOURCE_DIR) + " install BUILD=" + build +
                                      " DESTDIR=/stage PREFIX=/opt/hb 2>&1");
  // The dry run only prints commands, so /stage and /opt/hb are never touched; the expected text
  // shows both values quoted in the cmake call.
  EXPECT_NE(planned.find("DESTDIR=\"/stage\" cmake --install " + std::string(HITBOOK_BUILD_DIR) + " --prefix \"/opt/hb\""),
            std::string::npos)
      << planned;
  // Appending `echo rc=$?` puts cmake's exit status into the captured text, so one string shows
  // both the output and whether the install worked.
  std::string said = CommandOutput("DESTDIR=" + ShellQuote(stage.path()) + " cmake --install " + build +
                                   " --prefix /usr --strip 2>&1; echo rc=$?");
  // ASSERT rather than EXPECT, since every later check reads files that only a finished install
  // puts in place.
  ASSERT_NE(said.find("rc=0"), std::string::npos) << said;
  // Paths are relative to the stage: prefix /usr under DESTDIR gives stage/usr/bin/hitbook and so
  // on.
  for (const char* file : {"bin/hitbook", "share/man/man1/hitbook.1", "share/bash-completion/completions/hitbook",
                           "share/hitbook/demo/DEMO.nam", "share/hitbook/demo/DEMO.dat", "share/hitbook/demo/DEMO.tms",
                           "share/doc/hitbook/LICENSE"})
    EXPECT_TRUE(stage.Exists(std::string("usr/") + file)) << file;

  std::string version = CommandOutput(ShellQuote(root + "/bin/hitbook") + " --version");
  // Comparing with the build-tree binary shows that installing and stripping leave the version
  // text unchanged.
  EXPECT_EQ(version, CommandOutput(ShellQuote(HITBOOK_BINARY) + " --version"));
  // rfind with position 0 can only match at the start, so this passes only when the output begins
  // with "hitbook ".
  EXPECT_EQ(version.rfind("hitbook ", 0), 0u) << version;
  // The league is named by its path without an extension, as the DEMO.nam, .dat and .tms files are
  // installed.
  std::string demo = CommandOutput(ShellQuote(root + "/bin/hitbook") + " seasons " + ShellQuote(root + "/share/hitbook/demo/DEMO"));
  EXPECT_NE(demo.find("open"), std::string::npos) << demo;

  // Machines without man skip the page check rather than failing.
  if (HaveProgram("man")) {
    // `man -l` renders the local file; MANPAGER=cat avoids an interactive pager, and MANWIDTH=80
    // keeps line breaks fixed so the phrases below are not split.
    std::string page = CommandOutput("MANPAGER=cat MANWIDTH=80 man -l " + ShellQuote(root + "/share/man/man1/hitbook.1") + " 2>&1");
    for (const char* part : {"NAME", "hitbook - batting statistics", "COMMANDS", "season new", "career LEAGUE",
                             "FILES", "NAME.seasons/SEASON/", "HITBOOK_DATA", "EXIT STATUS"})
      EXPECT_NE(page.find(part), std::string::npos) << part << "\n" << page;
  }

  // The completion, as bash runs it at a Tab.
  auto complete = [&](const std::string& line) {
    // Sources the completion script, fills COMP_WORDS with the given words and points COMP_CWORD
    // at the last one, calls _hitbook, and echoes COMPREPLY joined by spaces; echo adds the
    // trailing newline the expectations include.
    return CommandOutput("bash -c " + ShellQuote("source " + ShellQuote(root + "/share/bash-completion/completions/hitbook") +
                                                 "; COMP_WORDS=(" + line + "); COMP_CWORD=$((${#COMP_WORDS[@]}-1)); "
                                                 "_hitbook; echo \"${COMPREPLY[*]}\""));
  };
  EXPECT_EQ(complete("hitbook exp"), "export\n");
  // The quoted empty word makes the word being completed empty, so every format value is offered.
  EXPECT_EQ(complete("hitbook log run/DEMO --format ''"), "text csv json jsonl\n");
  EXPECT_EQ(complete("hitbook season ''"), "new\n");
  // Only requires --min-pa to be among the offers, since other options starting with --m may
  // appear too.
  EXPECT_NE(complete("hitbook career run/DEMO --m").find("--min-pa"), std::string::npos);
}

}  // namespace
