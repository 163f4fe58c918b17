// The print date in the form of the publication's language and country.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "fundel/dates.h"
#include "layout/print_date.h"

namespace {
// Sets TZ for the life of the object and puts the old value back.
class CTimeZone {
 public:
  explicit CTimeZone(const char* zone) {
    const char* saved = std::getenv("TZ");
    moSaved = saved != nullptr;
    if (moSaved) msOld = saved;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~CTimeZone() {
    if (moSaved)
      setenv("TZ", msOld.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  bool moSaved = false;
  std::string msOld;
};
}  // namespace

TEST(FolivoPrintDate, FormOfTheLanguageAndCountry) {
  CTimeZone zone("UTC");
  // Day, month and hour all differ, so that a swapped order shows; 09:05
  // shows that hour and minute keep their leading zeros.
  const double date = dGetDateUTC(2026, 3, 17, 9, 5, 0);
  const struct {
    const char* tag;
    const char* text;
  } cases[] = {
      {"de", "17.03.2026 09:05"},       {"de-DE", "17.03.2026 09:05"},    {"DE-at", "17.03.2026 09:05"},
      {"", "17.03.2026 09:05"},         {"en", "03/17/2026 09:05"},       {"en-US", "03/17/2026 09:05"},
      {"en_us", "03/17/2026 09:05"},    {"en-GB", "17/03/2026 09:05"},    {"en-AU", "17/03/2026 09:05"},
      {"en-CA", "2026-03-17 09:05"},    {"fr", "17/03/2026 09:05"},       {"fr-FR", "17/03/2026 09:05"},
      {"fr-CA", "2026-03-17 09:05"},    {"es-ES", "17/03/2026 09:05"},    {"it-IT", "17/03/2026 09:05"},
      {"nl-NL", "17-03-2026 09:05"},    {"ru-RU", "17.03.2026 09:05"},    {"pl-PL", "17.03.2026 09:05"},
      {"sv-SE", "2026-03-17 09:05"},    {"hu-HU", "2026.03.17. 09:05"},   {"ja-JP", "2026/03/17 09:05"},
      {"zh-CN", "2026/03/17 09:05"},    {"ko-KR", "2026. 03. 17. 09:05"}, {"ar-SA", "17/03/2026 09:05"},
      {"he-IL", "17/03/2026 09:05"},    {"el-GR", "17/03/2026 09:05"},    {"xx", "2026-03-17 09:05"},
      {"tlh-QO", "2026-03-17 09:05"},
  };
  for (const auto& c : cases) EXPECT_EQ(folivo_print_date::sPrintDateText(date, c.tag), c.text) << c.tag;
}

// The local parts of a date are kept per thread: the same date under
// another time zone, and a zone put back, are read again.
TEST(FolivoPrintDate, SameDateUnderEachTimeZone) {
  const double date = dGetDateUTC(2026, 3, 17, 9, 5, 0);
  const struct {
    const char* zone;
    const char* text;
  } cases[] = {{"UTC", "17.03.2026 09:05"}, {"UTC-2", "17.03.2026 11:05"}, {"UTC+10", "16.03.2026 23:05"},
               {"UTC", "17.03.2026 09:05"}};
  for (const auto& c : cases) {
    CTimeZone zone(c.zone);
    EXPECT_EQ(folivo_print_date::sPrintDateText(date, "de"), c.text) << c.zone;
    EXPECT_EQ(folivo_print_date::sPrintDateText(date, "de"), c.text) << c.zone << ", asked again";
  }
}
