// The date-locale record: built from a table of locale conventions per
// language, held process-wide and swapped whole on a language switch.
#include "date_locale.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "fundel/find_replace.h"
#include "fundel/messages.h"
#include "fundel/strings.h"
#include "win/module.h"

namespace {
// The conventions a locale gives: short date and time format, separators
// and AM/PM texts (empty: none).
struct SLocaleConventions {
  LCID uLocale;
  const wchar_t* pcShortDate;
  const wchar_t* pcTimeFormat;
  const wchar_t* pcDateSep;
  const wchar_t* pcTimeSep;
  const wchar_t* pcAM;
  const wchar_t* pcPM;
};

// A further language needs a row here and, to be found as the user's default, a prefix in
// uUserDefaultLocale.
const SLocaleConventions gaConventions[] = {
    {LANG_ID_GERMAN, L"dd.MM.yyyy", L"HH:mm:ss", L".", L":", L"", L""},
    {LANG_ID_ENGLISH, L"M/d/yyyy", L"h:mm:ss tt", L"/", L":", L"AM", L"PM"},
    {LANG_ID_FRENCH, L"dd/MM/yyyy", L"HH:mm:ss", L"/", L":", L"", L""},
};

LCID uUserDefaultLocale() {
  std::wstring name = sGetUserDefaultLocaleName();
  std::wstring prefix = name.substr(0, 2);
  if (prefix == L"de") return LANG_ID_GERMAN;
  if (prefix == L"en") return LANG_ID_ENGLISH;
  if (prefix == L"fr") return LANG_ID_FRENCH;
  // Matches no row of the table, so oLoadDateLocale uses its fallback formats.
  return 0xFFFFFFFF;
}

SDateTemplate MakeTemplate(const std::wstring& text) {
  auto pos = [&](wchar_t letter) {
    std::size_t p = text.find(letter);
    // One past the end, so that Put writes nothing for an absent field. The search is
    // case-sensitive, which keeps month 'M' and minute 'm' apart.
    return p == std::wstring::npos ? text.size() + 1 : p;
  };
  return {text, pos(L'y'), pos(L'M'), pos(L'd'), pos(L'H'), pos(L'm'), pos(L's')};
}

// Places 0, 1, 2 of three positions in ascending order; ties keep a, b, c.
void Rank(std::size_t a, std::size_t b, std::size_t c, std::size_t& ra, std::size_t& rb, std::size_t& rc) {
  // For "dd.MM.yy" the year, month and day stand at 6, 3 and 0 and get the ranks 2, 1 and 0.
  ra = (b < a) + (c < a);
  rb = (a <= b) + (c < b);
  rc = (a <= c) + (b <= c);
}

std::mutex gLocaleMutex;
// Null until the first use or the first reload. A published record is not changed any more, so
// readers need the lock just to copy the pointer.
std::shared_ptr<const SDateLocale> gpLocale;

void InstallReloader() { SetLocaleFormatReloader(&ReloadDateLocale); }
// Runs when the module is loaded, before main if it is linked into the program, so the reloader is
// registered without a call from outside.
__attribute__((constructor)) void DateLocaleAttach() { InstallReloader(); }
}  // namespace

bool oLoadDateLocale(SDateLocale& record, LCID locale) {
  if (locale == 0) locale = uUserDefaultLocale();
  const SLocaleConventions* conv = nullptr;
  for (const auto& c : gaConventions)
    if (c.uLocale == locale) conv = &c;
  // Clears what an earlier load left; without a matching row the separators keep their defaults.
  record = SDateLocale{};
  record.bLoaded = true;
  std::wstring d = conv ? conv->pcShortDate : L"dd.MM.yyyy";
  std::wstring t = conv ? conv->pcTimeFormat : L"HH.mm.ss";
  if (conv) {
    record.sDateSep = conv->pcDateSep;
    record.sTimeSep = conv->pcTimeSep;
    record.sAM = conv->pcAM;
    record.sPM = conv->pcPM;
  }
  // Runs of a letter are first cut to one and later widened again, so "M/d" and "MM/dd" end up
  // alike, with the two places per field that Put fills.
  FindRepl(d, L"dd", L"d");
  FindRepl(d, L"MM", L"M");
  FindRepl(d, L"yy", L"y");
  // The second pass is for "yyyy", which the first one cuts to "yy".
  FindRepl(d, L"yy", L"y");
  FindRepl(d, L"'", L"");
  FindRepl(t, L"hh", L"h");
  FindRepl(t, L"HH", L"H");
  FindRepl(t, L"mm", L"m");
  FindRepl(t, L"ss", L"s");
  FindRepl(t, L"tt", L"t");
  // Tested before 'h' is turned into 'H' below, since afterwards the two clocks look the same.
  record.bTwelveHour = t.find(L'h') != std::wstring::npos && t.find(L't') != std::wstring::npos;
  if (!record.bTwelveHour) FindRepl(t, L"t", L"");
  FindRepl(t, L"h", L"H");
  // Follows the removal of 't', which may leave a blank at the end.
  TrimBlanks(d);
  TrimBlanks(t);
  FindRepl(d, L"d", L"dd");
  FindRepl(d, L"M", L"MM");
  FindRepl(t, L"H", L"HH");
  FindRepl(t, L"m", L"mm");
  std::wstring t1 = t;
  std::size_t s = t1.find(L's');
  if (s != std::wstring::npos) {
    t1.erase(s, 1);
    // Takes the separator along: "HH:mm:s" becomes "HH:mm". If the seconds directly follow the
    // minutes there is none to remove.
    if (s > 0 && t[s - 1] != L'm') t1.erase(s - 1, 1);
  }
  std::wstring t2 = t, d2 = d, d4 = d;
  FindRepl(t2, L"s", L"ss");
  FindRepl(d2, L"y", L"yy");
  FindRepl(d4, L"y", L"yyyy");
  // The index is the kind that sFormatDate receives; kinds 5 and 6 are the same in every locale.
  const std::wstring texts[7] = {d2, d4, d2 + L" " + t1, d4 + L" " + t1, d4 + L" " + t2, L"yyyy-MM-dd",
                                 L"yyyyMMdd-HHmmss"};
  for (int i = 0; i < 7; ++i) record.aTemplates[i] = MakeTemplate(texts[i]);
  const SDateTemplate& t0 = record.aTemplates[0];
  Rank(t0.uPosYear, t0.uPosMonth, t0.uPosDay, record.uRankYear, record.uRankMonth, record.uRankDay);
  // Kind 4 is the one locale-dependent template with seconds, so the time ranks come from it.
  const SDateTemplate& t4 = record.aTemplates[4];
  Rank(t4.uPosHour, t4.uPosMinute, t4.uPosSecond, record.uRankHour, record.uRankMinute, record.uRankSecond);
  return true;
}

std::shared_ptr<const SDateLocale> pGetDateLocale() {
  std::lock_guard<std::mutex> lock(gLocaleMutex);
  // Loading under the lock lets the first caller build the record while others wait for it.
  if (!gpLocale) {
    auto record = std::make_shared<SDateLocale>();
    oLoadDateLocale(*record, 0);
    gpLocale = std::move(record);
  }
  return gpLocale;
}

void ReloadDateLocale(LANGID langId) {
  auto record = std::make_shared<SDateLocale>();
  // Built before the lock is taken, so readers are held up just for the swap; those who hold the
  // old record keep it until they release it.
  oLoadDateLocale(*record, langId);
  std::lock_guard<std::mutex> lock(gLocaleMutex);
  gpLocale = std::move(record);
}
