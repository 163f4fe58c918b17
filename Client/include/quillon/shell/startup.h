// The decisions of the client's start-up that need no window: what the raw
// command line asks for, the server argument, the display scale, the first
// window size and the splash text.
#pragma once

#include <QSize>

#include <optional>
#include <string>

#include "quillon/shell/command_line.h"

// The raw command line as the start-up searches it: lower-cased, one blank
// appended, so that a word framed by blanks can be found.
std::string sStartupSearchText(const std::wstring& commandLine);
// " -nosplash " in the search text (of at least 11 characters).
bool oStartupNoSplash(const std::string& searchText);
// " -? " in the search text (of at least 4 characters).
bool oStartupWantsHelp(const std::string& searchText);

struct SServerAddress {
  std::wstring msHost;
  std::wstring msPort;
};
// The first positional argument split at its colons: host and port (further
// parts are ignored). Nothing when there is no argument, it is empty or it
// has no colon (message 50249).
std::optional<SServerAddress> oGetServerAddress(const SCommandLine& commandLine);

// The display scale in percent from the logical DPI (96 is 100 %), rounded
// to a multiple of 5.
int iDisplayScalePercent(double dpi);

// The main window's first size: 1440 × 900, narrower or lower where the
// screen's available area is smaller.
QSize FirstWindowSize(const QSize& available);

// "Version " and the file version without its trailing ".0" parts.
std::wstring sSplashText(std::wstring version);

// The interface language of a first start from the locale: German (1) when
// the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty begins
// with "de", else English (2). Null stands for an unset variable.
int iLocaleLanguage(const char* lcAll, const char* lcMessages, const char* lang);

// "UserLangID" of the client settings (a non-number is 0); when it is
// missing, the locale's language, which is stored as the setting.
int iReadUserLanguage();
