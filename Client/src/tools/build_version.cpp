/*
 * Widens the version text char by char, which suits ASCII only.
 */
#include "quillon/tools/build_version.h"

#include "zeran_build_version.h"

std::wstring sGetBuildVersion() {
  const std::string text = ZERAN_VERSION_TEXT;
  return std::wstring(text.begin(), text.end());
}
