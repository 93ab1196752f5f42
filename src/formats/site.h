#pragma once
#include <string>
#include <vector>

#include "host/calendar_date.h"
#include "model/league/league.h"

// The league's history as a static site: the open season's page (index),
// one page for each closed season, the careers, the records, one page for
// each of the open season's teams and one for each player. Pages link to
// one another by relative address and need nothing else.
struct SitePage {
  std::string file;  // a plain name: index.html, player-2025-7.html
  std::string html;
};
std::vector<SitePage> LeagueSite(const League& open, CalendarDate date);
// The index alone: the open season and links to the closed ones by name.
std::string SiteIndex(const League& open, const std::vector<std::string>& closedSeasons, CalendarDate date);

// Writes the pages into `dir`, made when it is missing. The folder keeps a
// list of the files the site wrote (.hitbook-site); a folder holding any
// other file is refused before anything is written, and pages of an earlier
// site that are no longer part of it are removed. Each page is replaced
// whole.
void WriteSite(const std::string& dir, const std::vector<SitePage>& pages);
// The list's name in the folder.
extern const char* const kSiteList;
