#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "support/session.h"

// Runs commands in-process against files in the session's folder: "@/x"
// in an argument stands for that folder's file x.
class CommandTest : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> args) {
    for (auto& a : args)
      if (a.rfind("@/", 0) == 0) a = s.dir.path() + a.substr(1);
    out.str("");
    err.str("");
    return RunCommand(args, out, err);
  }
  // `hitbook game` on CITY with this box score.
  int Game(const std::string& csv, std::vector<std::string> extra = {}) {
    s.dir.Write("box.csv", csv);
    std::vector<std::string> args = {"game", "@/CITY", "@/box.csv"};
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(args);
  }
  Session s;
  std::ostringstream out, err;
};
