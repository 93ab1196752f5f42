#include <gtest/gtest.h>

#include "model/league/dates.h"

namespace {

// What a person types or a file gives: a real day in either form, or nothing.
TEST(Dates, OnlyRealDaysInEitherFormAreRead) {
  struct Case {
    const char* text;
    const char* iso;  // nullptr: refused
  };
  for (const Case& c : {Case{"2026-05-09", "2026-05-09"}, Case{"05-09-2026", "2026-05-09"},
                        Case{"2024-02-29", "2024-02-29"}, Case{"02-29-2000", "2000-02-29"},  // leap years
                        Case{"2026-02-29", nullptr}, Case{"02-29-1900", nullptr},  // a century is no leap year
                        Case{"2026-04-31", nullptr}, Case{"13-01-2026", nullptr}, Case{"00-10-2026", nullptr},
                        Case{"1899-12-31", nullptr}, Case{"+2-03-2026", nullptr}, Case{" 2-03-2026", nullptr},
                        Case{"2026/05/09", nullptr}, Case{"5-9-2026", nullptr}, Case{"", nullptr}}) {
    std::optional<CalendarDate> d = ParseDate(c.text);
    if (c.iso == nullptr) {
      EXPECT_FALSE(d) << c.text;
    } else {
      ASSERT_TRUE(d) << c.text;
      EXPECT_EQ(IsoDate(*d), c.iso) << c.text;
    }
  }
}

TEST(Dates, EachFormWritesTheSameDay) {
  CalendarDate d{2026, 12, 3};
  EXPECT_EQ(IsoDate(d), "2026-12-03");
  EXPECT_EQ(UsDate(d), "12-03-2026");
  EXPECT_EQ(IsoDateTime(d, 19 * 3600 + 30 * 60 + 5), "2026-12-03T19:30:05");
  EXPECT_EQ(IsoDate(*ParseUsDate(UsDate(d))), IsoDate(d));
  // The log's times carry the day after the date: only its first ten count.
  ASSERT_TRUE(ParseIsoDate("2026-12-03T19:30:05"));
  EXPECT_EQ(UsDate(*ParseIsoDate("2026-12-03T19:30:05")), "12-03-2026");
}

}  // namespace
