// One walk of a document for the first steps "//name" and "//@name" of many
// paths, each path then evaluated from the nodes that hold its first step.
#include "xml/document_paths.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <unordered_set>
#include <utility>

#include "doc_impl.h"

namespace {
constexpr char kHoldersVariable[] = "holders";

bool oNameChar(wchar_t c) { return std::iswalnum(c) || c == L'_' || c == L'-' || c == L'.'; }

// The end of the unprefixed name that starts at pos (pos when none).
std::size_t uNameEnd(const std::wstring& text, std::size_t pos) {
  std::size_t end = pos;
  while (end < text.size() && oNameChar(text[end])) ++end;
  if (end == pos || !oIsXmlName(text.substr(pos, end - pos), false)) return pos;
  return end < text.size() && text[end] == L':' ? pos : end;
}

std::size_t uSkipSpace(const std::wstring& text, std::size_t pos) {
  while (pos < text.size() && std::iswspace(text[pos])) ++pos;
  return pos;
}

std::size_t uSkipSpaceBack(const std::wstring& text, std::size_t pos) {
  while (pos > 0 && std::iswspace(text[pos - 1])) --pos;
  return pos;
}

// The attribute step "@name" or "attribute::name" at pos: its end, the name
// in name; pos when there is none.
std::size_t uAttributeStep(const std::wstring& text, std::size_t pos, std::wstring& name) {
  std::size_t start = pos;
  if (text.compare(pos, 1, L"@") == 0)
    start = pos + 1;
  else if (text.compare(pos, 11, L"attribute::") == 0)
    start = pos + 11;
  else
    return pos;
  const std::size_t end = uNameEnd(text, start);
  if (end == start) return pos;
  name = text.substr(start, end - start);
  return end;
}

// Where an operand of a boolean operator, a predicate or not() may begin
// or end: which delimiter is next to it (spaces skipped).
enum class eBound { eLogic, eBracket, eParen, eNot, eCall, eComma, eEdge, eOther };

bool oWordBefore(const std::wstring& text, std::size_t pos, const wchar_t* word) {
  const std::size_t n = std::wcslen(word);
  return pos > n && text.compare(pos - n, n, word) == 0 && std::iswspace(text[pos - n - 1]) != 0;
}

// "[", "(" of a group, of not() or of another function, "and" or "or"...
// before pos.
eBound eBoundBefore(const std::wstring& text, std::size_t pos) {
  pos = uSkipSpaceBack(text, pos);
  if (pos == 0) return eBound::eEdge;
  const wchar_t c = text[pos - 1];
  if (c == L'[') return eBound::eBracket;
  if (c == L',') return eBound::eComma;
  if (c == L'(') {
    const std::size_t nameEnd = uSkipSpaceBack(text, pos - 1);
    std::size_t name = nameEnd;
    while (name > 0 && (oNameChar(text[name - 1]) || text[name - 1] == L':')) --name;
    if (name == nameEnd) return eBound::eParen;
    return text.compare(name, nameEnd - name, L"not") == 0 ? eBound::eNot : eBound::eCall;
  }
  return oWordBefore(text, pos, L"and") || oWordBefore(text, pos, L"or") ? eBound::eLogic : eBound::eOther;
}

// "]", ")", ",", "and", "or" or the end at pos.
eBound eBoundAfter(const std::wstring& text, std::size_t pos) {
  pos = uSkipSpace(text, pos);
  if (pos == text.size()) return eBound::eEdge;
  if (text[pos] == L']') return eBound::eBracket;
  if (text[pos] == L')') return eBound::eParen;
  if (text[pos] == L',') return eBound::eComma;
  for (const wchar_t* word : {L"and", L"or"}) {
    const std::size_t n = std::wcslen(word);
    if (text.compare(pos, n, word) == 0 && (pos + n == text.size() || !oNameChar(text[pos + n]))) return eBound::eLogic;
  }
  return eBound::eOther;
}

// An operand of a comparison ends (after spaces) at a bracket, parenthesis,
// comma, "and", "or" or the path's end: nothing there binds more tightly
// than "=".
bool oOperandEnds(const std::wstring& text, std::size_t pos) { return eBoundAfter(text, pos) != eBound::eOther; }

// The same before an operand starting at pos.
bool oOperandStarts(const std::wstring& text, std::size_t pos) {
  const eBound before = eBoundBefore(text, pos);
  return before != eBound::eEdge && before != eBound::eOther;
}

// The text between begin and end is read for its truth alone: an operand
// of "and" or "or" (nothing binds it more tightly), a predicate, or what
// not() is given.
bool oReadAsTruth(const std::wstring& text, std::size_t begin, std::size_t end) {
  const eBound before = eBoundBefore(text, begin), after = eBoundAfter(text, end);
  if (before == eBound::eLogic)
    return after == eBound::eLogic || after == eBound::eBracket || after == eBound::eParen ||
           after == eBound::eComma || after == eBound::eEdge;
  if (after == eBound::eLogic) return before != eBound::eOther;
  return (before == eBound::eBracket && after == eBound::eBracket) ||
         (before == eBound::eNot && after == eBound::eParen);
}

// The step "descendant-or-self::e" or "descendant-or-self::*[@a or @b...]"
// (either axis form for the attributes) at pos, names without a prefix: its
// end, the names in names ("e", or "@a" for each attribute); pos when there
// is none.
std::size_t uAtOrBelowStep(const std::wstring& text, std::size_t pos, std::vector<std::wstring>& names) {
  static constexpr wchar_t kAxis[] = L"descendant-or-self::";
  const std::size_t axis = std::wcslen(kAxis);
  if (text[pos] != kAxis[0] || text.compare(pos, axis, kAxis) != 0) return pos;  // at most positions, at a glance
  std::size_t at = pos + axis;
  if (text.compare(at, 1, L"*") != 0) {
    const std::size_t end = uNameEnd(text, at);
    if (end == at) return pos;
    names = {text.substr(at, end - at)};
    return end;
  }
  at = uSkipSpace(text, at + 1);
  if (text.compare(at, 1, L"[") != 0) return pos;
  std::vector<std::wstring> found;
  for (++at;;) {
    std::wstring name;
    at = uSkipSpace(text, at);
    const std::size_t end = uAttributeStep(text, at, name);
    if (end == at) return pos;
    found.push_back(L"@" + name);
    at = uSkipSpace(text, end);
    if (text.compare(at, 1, L"]") == 0) {
      names = std::move(found);
      return at + 1;
    }
    if (text.compare(at, 2, L"or") != 0 || (at + 2 < text.size() && oNameChar(text[at + 2]))) return pos;
    at += 2;
  }
}

std::wstring sFunctionName(const char* name) { return std::wstring(name, name + std::strlen(name)); }

// The path with each comparison "@b = //e/@a" (either axis form, spaces
// around "=") as the value look-up function's call with the comparison's
// index, the element and attribute of each in compared; and each step
// uAtOrBelowStep reads, where only its truth is read, as the other
// function's call with its index, its names in atOrBelow. Literals are left
// as they are.
std::wstring sAsLookUps(const std::wstring& path, std::vector<std::pair<std::wstring, std::wstring>>& compared,
                        std::vector<std::vector<std::wstring>>& atOrBelow) {
  std::wstring out;
  wchar_t quote = 0;
  for (std::size_t pos = 0; pos < path.size();) {
    const wchar_t c = path[pos];
    if (quote != 0 || c == L'\'' || c == L'"') {
      if (quote == 0)
        quote = c;
      else if (c == quote)
        quote = 0;
      out += c;
      ++pos;
      continue;
    }
    std::vector<std::wstring> names;
    if (const std::size_t end = uAtOrBelowStep(path, pos, names); end != pos && oReadAsTruth(path, pos, end)) {
      out += sFunctionName(kXmlAtOrAboveFunction) + L"(" + std::to_wstring(atOrBelow.size()) + L")";
      atOrBelow.push_back(std::move(names));
      pos = end;
      continue;
    }
    std::wstring own, element, attribute;
    // The attribute step first: it rules out most positions at a glance.
    std::size_t ownEnd = uAttributeStep(path, pos, own);
    if (ownEnd != pos && !oOperandStarts(path, pos)) ownEnd = pos;
    if (ownEnd != pos) {
      std::size_t at = uSkipSpace(path, ownEnd);
      if (at < path.size() && path[at] == L'=' && path.compare(uSkipSpace(path, at + 1), 2, L"//") == 0) {
        const std::size_t elementStart = uSkipSpace(path, at + 1) + 2;
        const std::size_t elementEnd = uNameEnd(path, elementStart);
        if (elementEnd != elementStart && path.compare(elementEnd, 1, L"/") == 0) {
          const std::size_t end = uAttributeStep(path, elementEnd + 1, attribute);
          if (end != elementEnd + 1 && oOperandEnds(path, end)) {
            element = path.substr(elementStart, elementEnd - elementStart);
            out += sFunctionName(kXmlValueInFunction) + L"(" +
                   path.substr(pos, ownEnd - pos) + L", " + std::to_wstring(compared.size()) + L")";
            compared.emplace_back(element, attribute);
            pos = end;
            continue;
          }
        }
      }
    }
    out += c;
    ++pos;
  }
  return out;
}

// The first step of path when it is "//name" or "//@name" with an
// unprefixed name that is a name test (no axis, prefix or node type follows):
// the name, "@" before it for an attribute. Empty for any other path, and for
// one that names a variable (the holders are given as one).
std::wstring sFirstStep(const std::wstring& path) {
  if (path.compare(0, 2, L"//") != 0 || path.find(L'$') != std::wstring::npos) return {};
  std::size_t pos = 2;
  const bool attribute = pos < path.size() && path[pos] == L'@';
  if (attribute) ++pos;
  const std::size_t start = pos;
  while (pos < path.size() && path[pos] != L'/' && path[pos] != L'[' && path[pos] != L'|' && path[pos] != L':' &&
         path[pos] != L'(' && path[pos] != L'=' && path[pos] != L'!' && path[pos] != L'<' && path[pos] != L'>' &&
         path[pos] != L')' && path[pos] != L']' && !std::iswspace(path[pos]))
    ++pos;
  const std::wstring name = path.substr(start, pos - start);
  if (!oIsXmlName(name, false)) return {};
  while (pos < path.size() && std::iswspace(path[pos])) ++pos;
  if (pos < path.size() && (path[pos] == L':' || path[pos] == L'(')) return {};
  return attribute ? L"@" + name : name;
}
// The steps of path when it is "//e1/e2/.../en", "//e1/.../en/@a" or
// "//@a" with unprefixed names and nothing else (no spaces): "e1"..."en"
// and "@a" (UTF-8). Empty for any other path.
std::vector<std::string> vPlainSteps(const std::wstring& path) {
  if (path.compare(0, 2, L"//") != 0) return {};
  // Most paths hold something else soon: a predicate, an axis, a function.
  for (const wchar_t c : path)
    if (!oNameChar(c) && c != L'/' && c != L'@') return {};
  std::vector<std::string> steps;
  for (std::size_t pos = 2; pos <= path.size();) {
    const std::size_t slash = std::min(path.find(L'/', pos), path.size());
    std::wstring step = path.substr(pos, slash - pos);
    const bool attribute = !step.empty() && step[0] == L'@';
    if (attribute && slash != path.size()) return {};  // an attribute is the last step
    if (!oIsXmlName(attribute ? step.substr(1) : step, false)) return {};
    steps.push_back(sToXml(step));
    pos = slash + 1;
  }
  return steps;
}

// What the walk does at an element or an attribute of a name.
struct SNameUse {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t uHolders = kNone;  // into mvHolders
  std::vector<xmlNodePtr>* pCompared = nullptr;  // an element's
  std::unordered_set<const xmlNode*>* pAtOrAbove = nullptr;
  std::vector<std::size_t> vPlain;  // into mvPlain: the paths whose last step it is
};

// The string values of the elements' attributes of the name (no prefix), as
// the comparison reads them.
std::unordered_set<std::string> sValues(const std::vector<xmlNodePtr>& elements, const std::string& attribute) {
  std::unordered_set<std::string> values;
  for (xmlNodePtr element : elements)
    for (xmlAttrPtr attr = element->properties; attr != nullptr; attr = attr->next)
      if (attr->ns == nullptr && attribute == reinterpret_cast<const char*>(attr->name)) {
        xmlChar* value = xmlXPathCastNodeToString(reinterpret_cast<xmlNodePtr>(attr));
        if (value != nullptr) values.emplace(reinterpret_cast<const char*>(value));
        xmlFree(value);
      }
  return values;
}
}  // namespace

CXmlFirstStep::CXmlFirstStep(const std::wstring& path) : msPath(path) {
  const std::wstring step = sFirstStep(path);
  if (step.empty()) return;
  msStep = sToXml(step);
  msFromHolders = "$" + std::string(kHoldersVariable) + sToXml(path.substr(1));
  mvPlain = vPlainSteps(path);
  if (!mvPlain.empty()) return;
  if (path.find(L'=') == std::wstring::npos && path.find(L"descendant-or-self::") == std::wstring::npos) return;
  std::vector<std::pair<std::wstring, std::wstring>> compared;
  std::vector<std::vector<std::wstring>> atOrBelow;
  const std::wstring lookingUp = sAsLookUps(path, compared, atOrBelow);
  if (compared.empty() && atOrBelow.empty()) return;
  msFromHoldersLookingUp = "$" + std::string(kHoldersVariable) + sToXml(lookingUp.substr(1));
  for (const auto& [element, attribute] : compared) mvCompared.emplace_back(sToXml(element), sToXml(attribute));
  for (const std::vector<std::wstring>& names : atOrBelow) {
    mvAtOrBelow.emplace_back();
    for (const std::wstring& name : names) mvAtOrBelow.back().push_back(sToXml(name));
  }
}

CXmlDocumentPaths::CXmlDocumentPaths(const CXmlNode& node, const std::vector<const CXmlFirstStep*>& steps)
    : mNode(node) {
  if (node.pGetRaw() == nullptr) throw CXmlError(E_POINTER, L"Null node.");
  for (const CXmlFirstStep* step : steps)
    if (step != nullptr && !step->mvPlain.empty()) {
      if (mmPlain.emplace(step->msPath, mvPlain.size()).second) mvPlain.push_back({step->mvPlain, {}});
    } else if (step != nullptr && step->oHeld()) {
      mvNames.push_back(step->msStep);
      for (const auto& compared : step->mvCompared) mmCompared.emplace(compared.first, std::vector<xmlNodePtr>());
      for (const auto& names : step->mvAtOrBelow)
        for (const std::string& name : names) mmAtOrAbove.emplace(name, std::unordered_set<const xmlNode*>());
    }
  std::sort(mvNames.begin(), mvNames.end());
  mvNames.erase(std::unique(mvNames.begin(), mvNames.end()), mvNames.end());
  xmlDocPtr doc = node.pGetRaw()->doc;
  if ((mvNames.empty() && mvPlain.empty()) || doc == nullptr) return;
  // What the walk does at each element or attribute of a name: one look-up.
  std::unordered_map<std::string_view, SNameUse> elements, attributes;
  auto use = [&elements, &attributes](std::string_view name) -> SNameUse& {
    return name[0] == '@' ? attributes[name.substr(1)] : elements[name];
  };
  for (const std::string& name : mvNames) {
    mmHolders.emplace(name, mvHolders.size());
    use(name).uHolders = mvHolders.size();
    mvHolders.emplace_back();
  }
  for (auto& [name, found] : mmCompared) elements[name].pCompared = &found;
  for (auto& [name, set] : mmAtOrAbove) use(name).pAtOrAbove = &set;
  for (std::size_t i = 0; i < mvPlain.size(); ++i) {
    const std::vector<std::string>& plain = mvPlain[i].vSteps;  // its last element's name, or its only attribute's
    use(plain.size() > 1 && plain.back()[0] == '@' ? plain[plain.size() - 2] : plain.back()).vPlain.push_back(i);
  }
  // The elements in document order (entity references are not entered, as
  // the XPath axes do not enter them), each holder kept with its position.
  std::vector<std::vector<std::pair<std::size_t, xmlNodePtr>>> held(mvHolders.size());
  const xmlNodePtr top = reinterpret_cast<xmlNodePtr>(doc);
  std::vector<std::pair<std::size_t, xmlNodePtr>> open{{0, top}};  // the elements above, the document first
  std::size_t position = 0;
  xmlNodePtr item = top->children;
  // The item and what is open above it (the document too) into the set; an
  // element in it already has what is above it there as well.
  auto markAtOrAbove = [&open, &item](std::unordered_set<const xmlNode*>& set) {
    if (!set.insert(item).second) return;
    for (auto above = open.rbegin(); above != open.rend() && set.insert(above->second).second; ++above) {
    }
  };
  while (item != nullptr) {
    if (item->type == XML_ELEMENT_NODE) {
      const std::size_t mine = ++position;
      if (item->ns == nullptr && !elements.empty())
        if (const auto name = elements.find(reinterpret_cast<const char*>(item->name)); name != elements.end()) {
          const SNameUse& found = name->second;
          if (found.uHolders != SNameUse::kNone) held[found.uHolders].push_back(open.back());
          if (found.pCompared != nullptr) found.pCompared->push_back(item);
          if (found.pAtOrAbove != nullptr) markAtOrAbove(*found.pAtOrAbove);
          for (const std::size_t plain : found.vPlain) TakeIfPlain(mvPlain[plain], item);
        }
      if (!attributes.empty())
        for (xmlAttrPtr attr = item->properties; attr != nullptr; attr = attr->next)
          if (attr->ns == nullptr)
            if (const auto name = attributes.find(reinterpret_cast<const char*>(attr->name));
                name != attributes.end()) {
              const SNameUse& found = name->second;
              if (found.uHolders != SNameUse::kNone) held[found.uHolders].emplace_back(mine, item);
              if (found.pAtOrAbove != nullptr) markAtOrAbove(*found.pAtOrAbove);
              for (const std::size_t plain : found.vPlain)
                mvPlain[plain].vFound.push_back(reinterpret_cast<xmlNodePtr>(attr));
            }
      if (item->children != nullptr) {
        open.emplace_back(mine, item);
        item = item->children;
        continue;
      }
    }
    while (item != nullptr && item->next == nullptr) {
      item = item->parent;
      if (item == top || item == nullptr)
        item = nullptr;
      else
        open.pop_back();
    }
    if (item != nullptr) item = item->next;
  }
  for (std::size_t i = 0; i < held.size(); ++i) {
    std::sort(held[i].begin(), held[i].end());
    held[i].erase(std::unique(held[i].begin(), held[i].end()), held[i].end());
    mvHolders[i].reserve(held[i].size());
    for (const auto& holder : held[i]) mvHolders[i].push_back(holder.second);
  }
}

void CXmlDocumentPaths::TakeIfPlain(SPlainPath& plain, xmlNodePtr element) {
  const std::vector<std::string>& steps = plain.vSteps;
  const bool attribute = steps.back()[0] == '@';
  // The element is the last element step's: the ones before it name the
  // elements above it, the first one's parent may be anything.
  std::size_t above = steps.size() - (attribute ? 2 : 1);
  for (xmlNodePtr up = element->parent; above-- > 0; up = up->parent)
    if (up == nullptr || up->type != XML_ELEMENT_NODE || up->ns != nullptr ||
        steps[above] != reinterpret_cast<const char*>(up->name))
      return;
  if (!attribute) {
    plain.vFound.push_back(element);
    return;
  }
  for (xmlAttrPtr attr = element->properties; attr != nullptr; attr = attr->next)
    if (attr->ns == nullptr &&
        steps.back().compare(1, std::string::npos, reinterpret_cast<const char*>(attr->name)) == 0) {
      plain.vFound.push_back(reinterpret_cast<xmlNodePtr>(attr));
      return;
    }
}

CXmlNodeList CXmlDocumentPaths::select(const std::wstring& path, const CXmlFirstStep& step) const {
  if (!step.mvPlain.empty() && step.msPath == path)
    if (const auto plain = mmPlain.find(path); plain != mmPlain.end()) {
      const std::vector<xmlNodePtr>& found = mvPlain[plain->second].vFound;
      std::vector<CXmlNode> nodes;
      nodes.reserve(found.size());
      for (xmlNodePtr item : found) nodes.emplace_back(mNode.pGetDoc(), item);
      return CXmlNodeList(std::move(nodes));
    }
  if (step.oHeld() && step.msPath == path) {
    if (const auto holders = mmHolders.find(step.msStep); holders != mmHolders.end()) {
      std::vector<CXmlNode> nodes;
      const std::vector<xmlNodePtr>& bound = mvHolders[holders->second];
      if (!step.msFromHoldersLookingUp.empty()) {
        std::vector<std::unordered_set<std::string>> values;
        for (const auto& [element, attribute] : step.mvCompared) {
          const auto elements = mmCompared.find(element);
          if (elements == mmCompared.end()) break;
          values.emplace_back(sValues(elements->second, attribute));
        }
        bool complete = values.size() == step.mvCompared.size();
        std::vector<std::vector<const std::unordered_set<const xmlNode*>*>> atOrAbove;
        for (const std::vector<std::string>& names : step.mvAtOrBelow) {
          atOrAbove.emplace_back();
          for (const std::string& name : names) {
            const auto set = mmAtOrAbove.find(name);
            complete = complete && set != mmAtOrAbove.end();
            if (complete) atOrAbove.back().push_back(&set->second);
          }
        }
        if (complete && oXmlSelectFromNodes(mNode, step.msFromHoldersLookingUp, kHoldersVariable, bound, path, nodes,
                                            {&values, &atOrAbove}))
          return CXmlNodeList(std::move(nodes));
      }
      if (oXmlSelectFromNodes(mNode, step.msFromHolders, kHoldersVariable, bound, path, nodes))
        return CXmlNodeList(std::move(nodes));
    }
  }
  return mNode.selectNodes(path);
}
