/*
 * Checks CTaskTime, which reads weekly time slots such as "Mo 08:00-17:00" and tells whether a
 * date falls into one. Slots repeat by weekday, so the tests build their dates from one fixed
 * Monday with dMonday and reach other days through dDay. The parsing rules, what a failed text
 * leaves behind, and copying and moving are covered too.
 */
#include <gtest/gtest.h>

#include "dates/time_slots.h"
#include "fundel/dates.h"

namespace {
// 2021-06-07 is a Monday.
double dMonday(DWORD hour, DWORD minute, DWORD second = 0) { return dGetDateUTC(2021, 6, 7, hour, minute, second); }
// Offset 1 is the Tuesday, 5 the Saturday and 6 the Sunday of that week; multiples of 7 give
// Mondays again.
double dDay(int offset, DWORD hour, DWORD minute) { return dMonday(hour, minute) + offset; }
}  // namespace

TEST(TimeSlots, BoundsAreInclusiveAndWithinTheirDay) {
  CTaskTime slots;
  // Without any slot no time matches.
  EXPECT_FALSE(slots.oIsInSlot(dMonday(12, 0)));
  ASSERT_TRUE(slots.oAddSlots(std::string("Mo 08:00-17:00")));
  EXPECT_TRUE(slots.oIsInSlot(dMonday(8, 0)));
  EXPECT_TRUE(slots.oIsInSlot(dMonday(17, 0, 0)));
  EXPECT_FALSE(slots.oIsInSlot(dMonday(17, 0, 1)));
  EXPECT_FALSE(slots.oIsInSlot(dMonday(7, 59)));
  EXPECT_FALSE(slots.oIsInSlot(dDay(1, 8, 0)));
  EXPECT_TRUE(slots.oIsInSlot(dDay(7, 12, 0)));   // the next Monday
  EXPECT_TRUE(slots.oIsInSlot(dDay(-7, 12, 0)));  // the one before
  EXPECT_TRUE(slots.oIsInSlot(dMonday(12, 0) - 7 * 6000));  // a Monday before 1900
}

TEST(TimeSlots, EntryRules) {
  struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"So 22:00-24:00", true},          {"So 22:00-24:30", false},
      {"Mo 17:00-08:00", false},         {"Mo 08:00-08:00", false},
      {"mo 08:00-17:00", false},         {"Mo 8:0-9:0", false},
      {"Mo 8:00-9:00", true},            {"Mo: 08:00 - 17:00 Uhr", true},
      {"Mo 08:00-12:00, Di 13:00-17:00,", true}, {"", false},
      {"Xx 08:00-12:00", false},         {"Mo 08:60-12:00", false},
      {"Mo 99999999999:00-12:00", false}, {" \r\nFr 08:00-12:00\t", true},
  };
  // The end may be 24:00 but not later and must lie after the start. Minutes need two digits,
  // hours may have one. Day names are case-sensitive, and an overlong hour is refused, not
  // wrapped.
  for (const auto& c : cases) {
    CTaskTime slots;
    EXPECT_EQ(slots.oAddSlots(std::string(c.text)), c.valid) << c.text;
  }
  CTaskTime wide;
  EXPECT_TRUE(wide.oAddSlots(std::wstring(L"Sa 10:00-11:00")));
  EXPECT_TRUE(wide.oIsInSlot(dDay(5, 10, 30)));
}

TEST(TimeSlots, AFailedEntryKeepsTheEarlierSlots) {
  CTaskTime slots;
  // Entries are taken from left to right. The empty one between the commas ends the reading, so
  // Monday is stored and Tuesday is not.
  EXPECT_FALSE(slots.oAddSlots(std::string("Mo 08:00-12:00,,Di 13:00-17:00")));
  EXPECT_TRUE(slots.oIsInSlot(dMonday(9, 0)));
  EXPECT_FALSE(slots.oIsInSlot(dDay(1, 14, 0)));
  CTaskTime night;
  // A slot cannot run past midnight, so a night takes two entries.
  ASSERT_TRUE(night.oAddSlots(std::string("Mo 22:00-24:00, Di 00:00-06:00")));
  EXPECT_TRUE(night.oIsInSlot(dMonday(23, 0)));
  EXPECT_TRUE(night.oIsInSlot(dDay(1, 5, 0)));
  EXPECT_FALSE(night.oIsInSlot(dDay(1, 7, 0)));
}

TEST(TimeSlots, InitCopyAndMove) {
  CTaskTime slots;
  // InitSlots replaces earlier slots. An empty text, or false as the second argument, makes any
  // time match: the Thursday below is accepted although the text names Monday. An unreadable text
  // with true leaves nothing that matches.
  slots.InitSlots("", true);
  EXPECT_TRUE(slots.oIsInSlot(dDay(6, 23, 59)));
  slots.InitSlots("Mo 08:00-09:00", false);
  EXPECT_TRUE(slots.oIsInSlot(dDay(3, 12, 0)));
  slots.InitSlots("xx", true);
  EXPECT_FALSE(slots.oIsInSlot(dMonday(12, 0)));
  slots.InitSlots("Mo 08:00-09:00", true);
  CTaskTime copy(slots);
  EXPECT_TRUE(copy.oIsInSlot(dMonday(8, 30)));
  CTaskTime moved(std::move(slots));
  EXPECT_TRUE(moved.oIsInSlot(dMonday(8, 30)));
  EXPECT_FALSE(slots.oIsInSlot(dMonday(8, 30)));  // NOLINT(bugprone-use-after-move): the source is left empty
  CTaskTime always;
  // Matches whatever the clock shows, so the two checks of the current time hold at any hour of
  // the run.
  always.AddSlotAlways();
  EXPECT_TRUE(always.oIsInSlotNowUTC());
  EXPECT_TRUE(always.oIsInSlotNowLoc());
}
