// Sets the process time zone for one test and restores it afterwards.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class CTimeZoneGuard {
 public:
  explicit CTimeZoneGuard(const char* tz) {
    if (const char* old = std::getenv("TZ")) mOld = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~CTimeZoneGuard() {
    if (mOld)
      setenv("TZ", mOld->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  CTimeZoneGuard(const CTimeZoneGuard&) = delete;
  CTimeZoneGuard& operator=(const CTimeZoneGuard&) = delete;

 private:
  std::optional<std::string> mOld;
};

// Central European Time with its summer time, without the zone database.
inline const char* gpcTzBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
