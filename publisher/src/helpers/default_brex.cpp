/*
 * Checks the length first, so that the letter and the text around it can be read by position; case
 * counts only for the letter.
 */
#include "helpers/default_brex.h"

#include "fundel/text_tests.h"

bool oIsSpecDefaultBrex(const std::wstring& dmc) {
  static const std::wstring prefix = L"S1000D-";
  static const std::wstring suffix = L"-04-10-0301-00A-022A-D";
  if (dmc.size() != prefix.size() + 1 + suffix.size()) return false;
  const wchar_t letter = dmc[prefix.size()];
  return oCompEqualNoCase(dmc.substr(0, prefix.size()), prefix) && letter >= L'A' && letter <= L'Z' &&
         oCompEqualNoCase(dmc.substr(prefix.size() + 1), suffix);
}
