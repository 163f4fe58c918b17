// The element names an object path needs in a module to select anything, and
// the element names of a module: a rule whose path needs a name the module
// lacks selects nothing there, without an evaluation.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "xml/node.h"

namespace pressel_brex {
// The names (UTF-8) of the element steps outside predicates of an absolute
// path made only of steps "name", "child::name", "descendant::name" or
// "descendant-or-self::name" after "/" or "//", each with any predicates,
// and at most a last attribute step ("@name", "attribute::name"). Empty for
// every other path: nothing is known of it then.
std::vector<std::string> vNeededElementNames(const std::wstring& path);

// The local names of every element of a node's document (also those inside
// entity references). The document must outlive the set.
class CElementNames {
 public:
  explicit CElementNames(const CXmlNode& node);
  bool oHasAll(const std::vector<std::string>& names) const;

 private:
  std::unordered_set<std::string_view> msetNames;
};
}  // namespace pressel_brex
