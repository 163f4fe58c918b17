/*
 * Chooses a greeting picture from the local date and the user's account. A personal occasion,
 * found by hashing day and account and looking the hash up in a fixed set, plays a sound and wins
 * over the pictures for December and early January. A result of 0 means no greeting.
 */
#include "quillon/tools/greeting.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "fundel/convert.h"
#include "fundel/dates.h"
#include "fundel/digests.h"
#include "fundel/strings.h"
#include "win/utf8.h"

namespace {

// SHA-256 of "[MM-DD|DOMAIN\USER]" of the installation's personal occasions.
const std::set<std::string>& rGreetingDigests() {
  static const std::set<std::string> digests = {
      "BE1E477050A32B6AABE4C4A0792D5A98A98CBC1DC1308D0426A247ADDF4EFEE8",
      "850BD07F841D51E97E4EF0CB5E71BD581E8F260AC22A1D2AE992D03A799B27F8",
      "E8898FC461E9BA01C319C17B3D931829EE6002C4FE620F40099C92B9A8286C43",
      "5104A83F4C19F178F91CF75F7A9C2189875AAB26224DFD2B4F150C34FFC4E75F",
      "FB21EEBB0CCD3C1119344E64497B335098405BF4C73B261D5673375C88F6329D",
      "E5887B2555DF162A2FCBDD3165D1797180D6C46B64338E193CD8A03766D3F47F",
      "0A39535BBF11CBB495EBDE4DE3122699190E790BE05A929BDA7EBDED75666CD6",
      "09761ED414F8F9CED54D62AA968AC3A7206CCE9FA59DF3A0FAF5C0B7D5F03125",
  };
  return digests;
}

// The fifth of March gives "03-05": five characters and the terminator, which fit the buffer of 8.
std::wstring sDateText(double date) {
  wchar_t text[8];
  std::swprintf(text, 8, L"%02u-%02u", uGetDatePartUTC(date, eDatePartMonth), uGetDatePartUTC(date, eDatePartDay));
  return text;
}

// Domain and user must arrive in upper case and the key must keep this exact form, since one
// different character changes the whole hash.
bool oIsPersonalDay(double date, const std::wstring& domain, const std::wstring& user) {
  const std::wstring key = L"[" + sDateText(date) + L"|" + domain + L"\\" + user + L"]";
  return rGreetingDigests().contains(sCryptSHA256(sToString(key)));
}

std::wstring sEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable becomes an empty string, because a null pointer cannot be converted.
  return value ? sUtf8ToUtf16(value) : std::wstring();
}

}  // namespace

int iGetGreetingPicture(double localDate, const std::wstring& domain, const std::wstring& user) {
  const std::wstring upperDomain = sToUpper(domain), upperUser = sToUpper(user);
  // The day before is tried as well, so an occasion on the 5th still greets on the 6th. This test
  // comes first, otherwise the December picture would hide a personal day in that month.
  if (oIsPersonalDay(localDate, upperDomain, upperUser) || oIsPersonalDay(localDate - 1.0, upperDomain, upperUser)) {
    PlayResourceSound(kGreetingSound);
    return kGreetingPersonal;
  }
  const DWORD month = uGetDatePartUTC(localDate, eDatePartMonth);
  if (month == 12) return kGreetingDecember;
  // The 15th of January still counts; from the 16th on there is no picture.
  if (month == 1 && uGetDatePartUTC(localDate, eDatePartDay) <= 15) return kGreetingJanuary;
  return 0;
}

int iGetGreetingPicture() {
  return iGetGreetingPicture(dGetNowLoc(), sEnvironment("USERDOMAIN"), sEnvironment("USERNAME"));
}
