// Helpers of the text tests: both widths from one narrow case.
#pragma once

#include <string>
#include <vector>

#include "fundel/convert.h"

inline std::wstring W(const std::string& s) { return sToWString(s); }

inline std::vector<std::wstring> W(const std::vector<std::string>& v) {
  std::vector<std::wstring> out;
  for (const auto& s : v) out.push_back(W(s));
  return out;
}
