// Needed names of object paths and the element and attribute names of a module.
#include "brex/brex_path_names.h"

#include <libxml/tree.h>

#include <algorithm>

#include "win/utf8.h"

namespace pressel_brex {
namespace {
bool oNameStart(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' || c > 0x7F; }
bool oNameChar(wchar_t c) { return oNameStart(c) || (c >= L'0' && c <= L'9') || c == L'.' || c == L'-'; }

// An unprefixed name at pos (moved behind it); empty when there is none.
std::wstring sTakeName(const std::wstring& path, std::size_t& pos) {
  if (pos >= path.size() || !oNameStart(path[pos])) return {};
  const std::size_t start = pos;
  while (pos < path.size() && oNameChar(path[pos])) ++pos;
  return path.substr(start, pos - start);
}

// Moves pos behind the predicate that opens there, strings skipped whole;
// false when it does not close.
bool oSkipPredicate(const std::wstring& path, std::size_t& pos) {
  int depth = 0;
  while (pos < path.size()) {
    const wchar_t c = path[pos++];
    if (c == L'"' || c == L'\'') {
      pos = path.find(c, pos);
      if (pos == std::wstring::npos) return false;
      ++pos;
    } else if (c == L'[') {
      ++depth;
    } else if (c == L']' && --depth == 0) {
      return true;
    }
  }
  return false;
}
}  // namespace

std::vector<std::string> vNeededNames(const std::wstring& path) {
  std::vector<std::string> names;
  std::size_t pos = 0;
  if (path.empty() || path[0] != L'/' || path.find(L'$') != std::wstring::npos) return {};
  while (pos < path.size()) {
    if (path[pos] != L'/') return {};
    ++pos;
    if (pos < path.size() && path[pos] == L'/') ++pos;
    bool attribute = false;
    if (pos < path.size() && path[pos] == L'@') {
      attribute = true;
      ++pos;
    }
    std::wstring name = sTakeName(path, pos);
    if (!attribute && path.compare(pos, 2, L"::") == 0) {
      if (name == L"attribute")
        attribute = true;
      else if (name != L"child" && name != L"descendant" && name != L"descendant-or-self")
        return {};
      pos += 2;
      name = sTakeName(path, pos);
    }
    // A prefix, a node test such as text() or an operator: not a plain step.
    if (name.empty() || (pos < path.size() && path[pos] != L'/' && path[pos] != L'[')) return {};
    while (pos < path.size() && path[pos] == L'[')
      if (!oSkipPredicate(path, pos)) return {};
    if (attribute && pos != path.size()) return {};
    names.push_back((attribute ? "@" : "") + sUtf16ToUtf8(name));
  }
  return names;
}

CDocumentNames::CDocumentNames(const CXmlNode& node) {
  const _xmlNode* raw = node ? node.pGetRaw() : nullptr;
  if (raw == nullptr || raw->doc == nullptr) return;
  std::vector<const _xmlNode*> lists{raw->doc->children};
  std::vector<const _xmlNode*> entities;
  while (!lists.empty()) {
    const _xmlNode* item = lists.back();
    lists.pop_back();
    for (; item != nullptr; item = item->next) {
      if (item->type == XML_ELEMENT_NODE) {
        // Inserted, not emplaced: a name met before costs a look-up, no node.
        msetElements.insert(std::string_view(reinterpret_cast<const char*>(item->name)));
        for (const xmlAttr* attribute = item->properties; attribute != nullptr; attribute = attribute->next)
          msetAttributes.insert(std::string_view(reinterpret_cast<const char*>(attribute->name)));
        if (item->children != nullptr) lists.push_back(item->children);
      } else if (item->type == XML_ENTITY_REF_NODE) {
        // The content of an entity is looked at once, however often it is referenced.
        const _xmlNode* entity = item->children;
        if (entity != nullptr && entity->type == XML_ENTITY_DECL &&
            std::find(entities.begin(), entities.end(), entity) == entities.end()) {
          entities.push_back(entity);
          lists.push_back(entity->children);
        }
      }
    }
  }
}

bool CDocumentNames::oHasAll(const std::vector<std::string>& names) const {
  return std::all_of(names.begin(), names.end(), [this](const std::string& name) {
    return name[0] == '@' ? msetAttributes.count(std::string_view(name).substr(1)) != 0 : msetElements.count(name) != 0;
  });
}

void CDocumentNames::NoteAttribute(const std::wstring& name) {
  const std::string local = sUtf16ToUtf8(name.substr(name.find(L':') + 1));
  if (msetAttributes.count(local) != 0) return;
  mvNoted.push_back(local);
  msetAttributes.emplace(mvNoted.back());
}

bool CDocumentNames::oNeedsNoted(const std::vector<std::string>& names) const {
  return std::any_of(names.begin(), names.end(), [this](const std::string& name) {
    return name[0] == '@' && std::find(mvNoted.begin(), mvNoted.end(), std::string_view(name).substr(1)) != mvNoted.end();
  });
}
}  // namespace pressel_brex
