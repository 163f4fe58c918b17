// The element and attribute names an object path needs in a module to select
// anything, and those of a module: a rule whose path needs a name the module
// lacks selects nothing there, without an evaluation.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "xml/node.h"

namespace pressel_brex {
// The names (UTF-8) of the steps outside predicates of an absolute path made
// only of steps "name", "child::name", "descendant::name" or
// "descendant-or-self::name" after "/" or "//", each with any predicates,
// and at most a last attribute step ("@name", "attribute::name", given as
// "@name"). Empty for every other path: nothing is known of it then.
std::vector<std::string> vNeededNames(const std::wstring& path);

// The local names of every element and attribute of a node's document (also
// those inside entity references). The document must outlive the sets.
class CDocumentNames {
 public:
  explicit CDocumentNames(const CXmlNode& node);
  // Every name is among the element names, or for "@name" the attribute names.
  bool oHasAll(const std::vector<std::string>& names) const;
  // An attribute set since (its qualified name).
  void NoteAttribute(const std::wstring& name);
  // Whether one of the names is an attribute noted since the walk: a rule
  // whose names were not all there can find them all since only then.
  bool oNeedsNoted(const std::vector<std::string>& names) const;

 private:
  std::unordered_set<std::string_view> msetElements;
  std::unordered_set<std::string_view> msetAttributes;
  std::deque<std::string> mvNoted;  // the names noted, where the views of the set point
};
}  // namespace pressel_brex
