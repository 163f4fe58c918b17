// Public identifier to XML DTD file name, and the attributes whose values are
// lower-cased on every element. Built before first use, read-only after.
#pragma once

#include <map>
#include <set>
#include <string>

namespace parsimo_detail {
const std::map<std::wstring, std::wstring>& rDocTypeMap();
const std::set<std::wstring>& rLowerCaseAttrs();
}  // namespace parsimo_detail
