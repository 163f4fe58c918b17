/*
 * Helps with the start of the client: it finds switches in the command line, splits the server
 * address, and derives scale, window size, splash text and user language. The switch tests need
 * the text prepared by sStartupSearchText. Only iReadUserLanguage touches the profile and the
 * environment.
 */
#include "quillon/shell/startup.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "fundel/strings.h"
#include "quillon/base/profile_store.h"
#include "win/utf8.h"

std::string sStartupSearchText(const std::wstring& commandLine) {
  std::string text = sToLower(sUtf16ToUtf8(commandLine));
  // The closing blank lets a switch at the very end match, as the tests look for a blank on both
  // sides.
  text += ' ';
  return text;
}

bool oStartupNoSplash(const std::string& searchText) {
  return searchText.size() >= 11 && searchText.find(" -nosplash ") != std::string::npos;
}

bool oStartupWantsHelp(const std::string& searchText) {
  return searchText.size() >= 4 && searchText.find(" -? ") != std::string::npos;
}

std::optional<SServerAddress> oGetServerAddress(const SCommandLine& commandLine) {
  if (commandLine.mvArguments.empty()) return std::nullopt;
  const std::wstring& server = commandLine.mvArguments.front();
  const size_t colon = server.find(L':');
  if (server.empty() || colon == std::wstring::npos) return std::nullopt;
  const size_t next = server.find(L':', colon + 1);
  // A second colon ends the port: "host:4000:x" gives "host" and "4000".
  return SServerAddress{server.substr(0, colon), server.substr(colon + 1, next == std::wstring::npos ? next : next - colon - 1)};
}

int iDisplayScalePercent(double dpi) {
  const double percent = dpi * 100.0 / 96.0;
  // Rounds to steps of 5: 100 dpi is 104.17 percent and gives 105.
  return static_cast<int>(std::lround(percent / 5.0)) * 5;
}

QSize FirstWindowSize(const QSize& available) {
  const QSize wanted(1440, 900);
  return available.isValid() ? wanted.boundedTo(available) : wanted;
}

std::wstring sSplashText(std::wstring version) {
  while (version.size() >= 2 && version.ends_with(L".0")) version.resize(version.size() - 2);
  return L"Version " + version;
}

int iLocaleLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
  // The first value that is set and not empty decides alone, so LANG is ignored when LC_ALL is
  // given.
  for (const char* value : {lcAll, lcMessages, lang})
    if (value != nullptr && *value != '\0') return value[0] == 'd' && value[1] == 'e' ? 1 : 2;
  return 2;
}

int iReadUserLanguage() {
  const std::wstring stored = sGetProfileString(L"Settings", L"UserLangID", L"");
  if (!stored.empty()) return static_cast<int>(std::wcstol(stored.c_str(), nullptr, 10));
  const int language = iLocaleLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  // The language found is stored, so later starts no longer follow the environment.
  oWriteProfileString(L"Settings", L"UserLangID", std::to_wstring(language));
  return language;
}
