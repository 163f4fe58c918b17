// The date-locale record behind the date texts and the date reader.
#pragma once

#include <memory>
#include <string>

#include "win/types.h"

struct tm;

struct SDateTemplate {
  std::wstring sText;
  // Index of the first 'y', 'M', 'd', 'H', 'm', 's'; sText.size() + 1 when absent.
  std::size_t uPosYear, uPosMonth, uPosDay, uPosHour, uPosMinute, uPosSecond;
};

struct SDateLocale {
  bool bLoaded = false;
  bool bTwelveHour = false;
  std::wstring sAM, sPM;            // empty when the locale has none
  std::wstring sDateSep = L".";
  std::wstring sTimeSep = L":";
  std::size_t uRankYear = 0, uRankMonth = 1, uRankDay = 2;
  std::size_t uRankHour = 0, uRankMinute = 1, uRankSecond = 2;
  SDateTemplate aTemplates[7];
};

// Fills the record from the locale's conventions (1031, 1033, 1036; 0 the
// user's default locale); any other id gives the fallback formats
// "dd.MM.yyyy" and "HH.mm.ss" with "." and ":". Always true.
bool oLoadDateLocale(SDateLocale& record, LCID locale);
// The text of the calendar fields in the kind's form.
std::wstring sFormatDate(const SDateLocale& record, const struct tm& fields, DWORD kind);
// The date of a typed text, or -1.
double dParseDateTime(const SDateLocale& record, const std::wstring& text);
// The current record, loaded from the user's default locale on first use.
std::shared_ptr<const SDateLocale> pGetDateLocale();
// Replaces the current record by one loaded for the language id.
void ReloadDateLocale(LANGID langId);
