// The entry of a map by its name, found again without a search when the
// same text object names it once more: a table hands the listeners and
// the text tables its own name text with each of its rows.
#pragma once

#include <cstddef>
#include <unordered_map>

template <class Map>
class CNamedFind {
 public:
  using Iterator = typename Map::iterator;

  // The map's entry of the name; end() when it has none. An entry found
  // through a name object that has since come to hold another name is
  // searched again.
  Iterator Find(Map& map, const typename Map::key_type& name) {
    const auto kept = mmKept.find(&name);
    if (kept != mmKept.end() && kept->second->first == name) return kept->second;
    const Iterator found = map.find(name);
    if (found == map.end()) return found;
    // Names of passing texts (not a table's own) need not pile up.
    if (mmKept.size() >= kMostKept) mmKept.clear();
    mmKept[&name] = found;
    return found;
  }
  // Called whenever entries of the map are erased.
  void Forget() { mmKept.clear(); }

 private:
  static constexpr std::size_t kMostKept = 1024;
  std::unordered_map<const void*, Iterator> mmKept;
};
