// The grouping and group titles over any item type, given the accessors.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "fundel/strings.h"

namespace pressel_pubdb_groups {

// The group key of a publication-module code.
inline std::wstring sTocGroupKey(const std::wstring& code) {
  std::vector<std::wstring> parts;
  SplitString(parts, code, L'-');
  if (parts.size() < 3) return code;
  const std::wstring& third = parts[2];
  return parts[0] + L"-" + parts[1] + L"-" + (third.size() < 2 ? third : third.substr(0, third.size() - 2)) + L"xx";
}

// Sorts the items by the text when asked, then appends each to its key's list.
template <class Item, class List, class TextOf, class KeyOf>
void GroupItems(std::vector<Item>& items, std::map<std::wstring, List>& groups, bool sort, TextOf textOf,
                KeyOf keyOf) {
  groups.clear();
  if (sort)
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return textOf(a) < textOf(b); });
  for (const Item& item : items) groups[keyOf(item)].push_back(item);
}

template <class Item, class NameOf>
std::wstring sGroupTitle(const std::vector<Item>& items, bool comma, NameOf nameOf) {
  if (items.empty()) return std::wstring();
  std::wstring start = nameOf(items.front());
  const std::size_t cut = start.find(comma ? L',' : L' ');
  if (cut != std::wstring::npos) start.resize(cut);
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (nameOf(items[i]).compare(0, start.size(), start) != 0)
      return comma ? sGroupTitle(items, false, nameOf) : std::wstring();
  }
  if (!comma) start += L" ...";
  return L" - " + start;
}

}  // namespace pressel_pubdb_groups
