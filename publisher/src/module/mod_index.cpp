// The descendant selections of the module parse: answered from the element
// index of the running parse where it holds them, else by XPath.
#include <algorithm>
#include <string>
#include <vector>

#include "module/mod.h"
#include "module/mod_internal.h"
#include "xml/element_index.h"
#include "xml/node.h"

namespace pressel_mod_index {
bool oArePlain(const std::vector<std::wstring>& names) {
  return std::all_of(names.begin(), names.end(), [](const std::wstring& name) { return oIsXmlName(name, false); });
}
}  // namespace pressel_mod_index

CXmlNodeList CMod::vDescendants(const CXmlNode& top, const std::wstring& name) const {
  return vDescendants(top, std::vector<std::wstring> {name});
}

// Plain names not in the parse's index get a walk of their own, which
// finds the same as XPath in one pass over the subtree.
CXmlNodeList CMod::vDescendants(const CXmlNode& top, const std::vector<std::wstring>& names) const {
  const bool indexed = mpCElementIndex != nullptr && mpCElementIndex->rTop() == top &&
                       std::all_of(names.begin(), names.end(),
                                   [this](const std::wstring& name) { return mpCElementIndex->oHas(name); });
  if (indexed) return mpCElementIndex->list(names);
  if (top && !names.empty() && pressel_mod_index::oArePlain(names)) return CXmlElementIndex(top, names).list(names);
  std::wstring path;
  for (const std::wstring& name : names) path += (path.empty() ? L".//" : L"|.//") + name;
  return top.selectNodes(path);
}

namespace pressel_mod {
bool oSplitDescendantPath(const std::wstring& path, std::vector<std::wstring>& names) {
  names.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = path.find(L'|', start);
    const std::wstring part = path.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start);
    if (part.compare(0, 3, L".//") != 0) return false;
    names.push_back(part.substr(3));
    if (bar == std::wstring::npos) break;
    start = bar + 1;
  }
  return pressel_mod_index::oArePlain(names);
}
}  // namespace pressel_mod

CXmlNodeList CMod::vDescendantsOfPath(const CXmlNode& top, const std::wstring& path) const {
  std::vector<std::wstring> names;
  if (!top || !pressel_mod::oSplitDescendantPath(path, names)) return top.selectNodes(path);
  return vDescendants(top, names);
}
