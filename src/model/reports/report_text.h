#pragma once
#include <string>

// Building printer lines: every line ends with CR LF, pages with a form feed;
// no other control byte is ever sent.
std::string PrinterLine(const std::string& text);
std::string Centred(const std::string& text);           // from column INT((80 - length) / 2)
std::string FromColumn(int column, const std::string& text);
struct League;
std::string ReportDate(const League& league);  // "05-14-1991", from the league's clock

// Column captions of the player list and the team summary, and their rule.
inline const std::string kPlayerHeader =
    " PLAYER       TM    BA   SLG   OBP  AB   R   H  TB 2B 3B HR RBI  BB  SO SB  E";
inline const std::string kTeamHeader =
    "TM    AVG   OBP   SLG   AB RUNS HITS   TB  2B  3B  HR RBI   BB   SO   SB ERR";
inline const std::string kRuleLine(76, '=');
