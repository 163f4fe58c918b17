// The date forms of the print date by language and country.
#include "layout/print_date.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "fundel/dates.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"

namespace folivo_print_date {
namespace {
enum class eOrder { DayMonthYear, MonthDayYear, YearMonthDay };

struct SDateForm {
  eOrder order;
  const char* separator;
  const char* end;  // after the last part of the date ("." in Korean)
};

constexpr SDateForm kIso{eOrder::YearMonthDay, "-", ""};

struct SLanguageForm {
  const char* tag;  // language, or language "-" country (lower case)
  SDateForm form;
};

// The country forms before their language's.
constexpr SLanguageForm kForms[] = {
    {"en-us", {eOrder::MonthDayYear, "/", ""}},
    {"en-ca", kIso},
    {"fr-ca", kIso},
    {"en", {eOrder::DayMonthYear, "/", ""}},
    {"de", {eOrder::DayMonthYear, ".", ""}},
    {"fr", {eOrder::DayMonthYear, "/", ""}},
    {"es", {eOrder::DayMonthYear, "/", ""}},
    {"it", {eOrder::DayMonthYear, "/", ""}},
    {"pt", {eOrder::DayMonthYear, "/", ""}},
    {"el", {eOrder::DayMonthYear, "/", ""}},
    {"ar", {eOrder::DayMonthYear, "/", ""}},
    {"he", {eOrder::DayMonthYear, "/", ""}},
    {"nl", {eOrder::DayMonthYear, "-", ""}},
    {"da", {eOrder::DayMonthYear, ".", ""}},
    {"nb", {eOrder::DayMonthYear, ".", ""}},
    {"no", {eOrder::DayMonthYear, ".", ""}},
    {"fi", {eOrder::DayMonthYear, ".", ""}},
    {"ru", {eOrder::DayMonthYear, ".", ""}},
    {"uk", {eOrder::DayMonthYear, ".", ""}},
    {"pl", {eOrder::DayMonthYear, ".", ""}},
    {"cs", {eOrder::DayMonthYear, ".", ""}},
    {"sk", {eOrder::DayMonthYear, ".", ""}},
    {"ro", {eOrder::DayMonthYear, ".", ""}},
    {"tr", {eOrder::DayMonthYear, ".", ""}},
    {"hu", {eOrder::YearMonthDay, ".", "."}},
    {"sv", kIso},
    {"lt", kIso},
    {"ja", {eOrder::YearMonthDay, "/", ""}},
    {"zh", {eOrder::YearMonthDay, "/", ""}},
    {"ko", {eOrder::YearMonthDay, ". ", "."}},
};

SDateForm FormOf(const std::string& languageTag) {
  std::string tag = sToLower(languageTag);
  std::replace(tag.begin(), tag.end(), '_', '-');
  const std::string language = tag.substr(0, tag.find('-'));
  // English without a country and no language at all: the forms the engine
  // has always printed.
  if (language == "en" && tag == language) return kForms[0].form;
  if (tag.empty()) tag = "de";
  for (const SLanguageForm& entry : kForms)
    if (tag == entry.tag) return entry.form;
  for (const SLanguageForm& entry : kForms)
    if (language == entry.tag) return entry.form;
  return kIso;
}

std::string sTwo(DWORD value) { return sFillZero(std::to_string(value), 2); }

// The local day, month, year, hour and minute of the date. Each thread keeps
// those of the date it asked for last under the same TZ: a run prints one
// date on every page, and each look at the time zone takes a process-wide
// lock that the workers would queue on.
struct SLocalParts {
  DWORD uDay = 0, uMonth = 0, uYear = 0, uHour = 0, uMinute = 0;
};

const SLocalParts& rSLocalParts(double date) {
  thread_local bool known = false;
  thread_local double lastDate = 0;
  thread_local bool lastHadZone = false;
  thread_local std::string lastZone;
  thread_local SLocalParts parts;
  const char* zone = std::getenv("TZ");
  if (known && date == lastDate && lastHadZone == (zone != nullptr) && (zone == nullptr || lastZone == zone))
    return parts;
  parts.uDay = uGetDatePartLoc(date, eDatePartDay);
  parts.uMonth = uGetDatePartLoc(date, eDatePartMonth);
  parts.uYear = uGetDatePartLoc(date, eDatePartYear);
  parts.uHour = uGetDatePartLoc(date, eDatePartHour);
  parts.uMinute = uGetDatePartLoc(date, eDatePartMinute);
  known = true;
  lastDate = date;
  lastHadZone = zone != nullptr;
  lastZone = zone != nullptr ? zone : "";
  return parts;
}
}  // namespace

std::string sPrintDateText(double date, const std::string& languageTag) {
  const SDateForm form = FormOf(languageTag);
  const SLocalParts& local = rSLocalParts(date);
  const std::string day = sTwo(local.uDay);
  const std::string month = sTwo(local.uMonth);
  const std::string year = std::to_string(local.uYear);
  const std::string s = form.separator;
  std::string text;
  switch (form.order) {
    case eOrder::DayMonthYear:
      text = day + s + month + s + year;
      break;
    case eOrder::MonthDayYear:
      text = month + s + day + s + year;
      break;
    case eOrder::YearMonthDay:
      text = year + s + month + s + day;
      break;
  }
  return text + form.end + " " + sTwo(local.uHour) + ":" + sTwo(local.uMinute);
}
}  // namespace folivo_print_date
