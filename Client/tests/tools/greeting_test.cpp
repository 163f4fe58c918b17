// The greeting picture by date and user: the seasons, a personal occasion
// today or yesterday, and missing environment texts.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "fundel/dates.h"
#include "quillon/tools/greeting.h"

namespace {

// A user of the installation's greeting table with the occasion 14 March.
constexpr const wchar_t* kDomain = L"ZeranLab";
constexpr const wchar_t* kUser = L"merit";

TEST(GreetingTest, PictureByDateAndUser) {
  struct SCase {
    DWORD year, month, day;
    const wchar_t* domain;
    const wchar_t* user;
    int picture;
  };
  const SCase cases[] = {
      {2026, 12, 1, L"", L"", kGreetingDecember},
      {2026, 12, 31, L"X", L"Y", kGreetingDecember},
      {2027, 1, 1, L"", L"", kGreetingJanuary},
      {2027, 1, 15, L"", L"", kGreetingJanuary},
      {2027, 1, 16, L"", L"", 0},
      {2027, 3, 13, kDomain, kUser, 0},
      {2027, 3, 14, kDomain, kUser, kGreetingPersonal},  // today (upper-cased)
      {2027, 3, 15, kDomain, kUser, kGreetingPersonal},  // yesterday's occasion
      {2027, 3, 16, kDomain, kUser, 0},
      {2027, 3, 14, L"", kUser, 0},                       // no domain: an empty part, no match
      {2027, 3, 14, kDomain, L"", 0},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(iGetGreetingPicture(dGetDateLoc(c.year, c.month, c.day) + 0.5, c.domain, c.user), c.picture)
        << c.year << "-" << c.month << "-" << c.day;
}

TEST(GreetingTest, ThePicturesAndTheSoundAreResources) {
  for (int id : {150, kGreetingDecember, kGreetingJanuary, kGreetingPersonal})
    EXPECT_FALSE(QImage(qsBitmapResource(id)).isNull()) << id;
  EXPECT_TRUE(QFile::exists(qsSoundResource(kGreetingSound)));
  PlayResourceSound(999);  // missing: nothing happens
}

}  // namespace
