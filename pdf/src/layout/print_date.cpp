// The date forms of the print date by language and country.
#include "layout/print_date.h"

#include <algorithm>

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
}  // namespace

std::string sPrintDateText(double date, const std::string& languageTag) {
  const SDateForm form = FormOf(languageTag);
  const std::string day = sTwo(uGetDatePartLoc(date, eDatePartDay));
  const std::string month = sTwo(uGetDatePartLoc(date, eDatePartMonth));
  const std::string year = std::to_string(uGetDatePartLoc(date, eDatePartYear));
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
  return text + form.end + " " + sTwo(uGetDatePartLoc(date, eDatePartHour)) + ":" +
         sTwo(uGetDatePartLoc(date, eDatePartMinute));
}
}  // namespace folivo_print_date
