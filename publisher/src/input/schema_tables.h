// The constant schema tables of the file-head analysis: DTD file names of
// issues 1.7 to 2.3, the descriptive DTD kinds and the schema base names.
// The DTD rows are built at their first use (their patterns take a while to
// compile), the maps when the library is loaded; all are read without a lock.
#pragma once

#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "input/file_head.h"

struct SDtdSchema {
  std::regex mRegex;  // searched in a line; matches only where a name begins
  std::string msIssue;
  std::string msName;
  std::string msSuffix;
};

const std::vector<SDtdSchema>& rvGetDtdSchemas();
extern const std::map<std::string, std::pair<eModType, std::wstring>> gmapDtdKinds;
extern const std::map<std::string, eModType> gmapSchemaModTypes;

namespace pressel_input {
// The first row whose pattern occurs in the line (1-based), 0 for none.
std::size_t uFindDtdRow(const std::string& line);
}  // namespace pressel_input
