// A folder as the install log names it, for comparing folders of records.
#pragma once

#include <string>

#include "fundel/paths.h"

// "/" separators, no trailing one (the root stays "/").
inline std::string sFolderKey(const std::string& folder) {
  std::string key = sNormalizeFilePath(folder);
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}
