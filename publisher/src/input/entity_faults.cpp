// Why the entities of a document stop its read, said at the reference in
// the document that sets it off: an entity that refers to itself, one that
// grows past any sane size when replaced, or one that reads an outside file.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "input/unreadable.h"
#include "library/message_ids.h"
#include "pressel/engine.h"
#include "win/utf8.h"

namespace pressel_entity_faults {
// Beyond this many characters a replaced entity is taken for a bomb (real
// modules' entities are a few characters to a few pages).
constexpr std::uint64_t kBombCharacters = 1000000;
// The deepest nesting of entities followed (the parser stops far earlier).
constexpr std::size_t kDeepest = 64;

struct SEntity {
  std::string sValue;   // replacement text of an internal entity
  std::string sSystem;  // the file of an external entity
  bool oExternal = false;
};

enum eFault { eNone, eLoop, eBomb, eExternal };

bool oIsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The name of the entity reference at text[at] ("&name;"), its end in end;
// empty when there is none (a character reference, no ";" near).
std::string sReferenceAt(const std::string& text, std::size_t at, std::size_t& end) {
  constexpr std::size_t kLongestName = 200;
  if (at >= text.size() || text[at] != '&' || at + 1 >= text.size() || text[at + 1] == '#') return std::string();
  for (std::size_t i = at + 1; i < text.size() && i - at <= kLongestName; ++i) {
    const char c = text[i];
    if (c == ';') {
      end = i + 1;
      return i == at + 1 ? std::string() : text.substr(at + 1, i - at - 1);
    }
    if (oIsBlank(c) || c == '&' || c == '<' || c == '"' || c == '\'') return std::string();
  }
  return std::string();
}

class CEntityGraph {
 public:
  explicit CEntityGraph(std::map<std::string, SEntity> entities) : mEntities(std::move(entities)) {}
  bool oKnows(const std::string& name) const { return mEntities.count(name) != 0; }
  // What replacing the entity meets first, with the external entity's file.
  eFault eFaultOf(const std::string& name, std::string& system) {
    std::set<std::string> open;
    std::uint64_t length = 0;
    return eWalk(name, open, length, system);
  }

 private:
  eFault eWalk(const std::string& name, std::set<std::string>& open, std::uint64_t& length, std::string& system) {
    const auto found = mEntities.find(name);
    if (found == mEntities.end()) return eNone;
    if (found->second.oExternal) {
      system = found->second.sSystem;
      return eExternal;
    }
    if (!open.insert(name).second) return eLoop;
    // Deeper than the parser replaces at all: its own reason stands.
    if (open.size() > kDeepest) return eNone;
    auto memo = mLengths.find(name);
    if (memo != mLengths.end()) {
      length += memo->second;
      open.erase(name);
      return length > kBombCharacters ? eBomb : eNone;
    }
    const std::uint64_t before = length;
    const std::string& value = found->second.sValue;
    length += value.size();
    for (std::size_t at = value.find('&'); at != std::string::npos; at = value.find('&', at + 1)) {
      std::size_t end = at;
      const std::string reference = sReferenceAt(value, at, end);
      if (reference.empty()) continue;
      const eFault fault = eWalk(reference, open, length, system);
      if (fault != eNone) return fault;
      if (length > kBombCharacters) return eBomb;
    }
    mLengths[name] = length - before;
    open.erase(name);
    return eNone;
  }

  std::map<std::string, SEntity> mEntities;
  std::map<std::string, std::uint64_t> mLengths;
};

// The quoted literal at text[at] (either quote), its end in end; false
// without one.
bool oLiteralAt(const std::string& text, std::size_t at, std::string& literal, std::size_t& end) {
  if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return false;
  const std::size_t close = text.find(text[at], at + 1);
  if (close == std::string::npos) return false;
  literal = text.substr(at + 1, close - at - 1);
  end = close + 1;
  return true;
}

// The general entities the internal subset declares (parameter entities and
// unparsed ones, the graphics, are no text of the document).
std::map<std::string, SEntity> mapEntities(const std::string& subset) {
  std::map<std::string, SEntity> entities;
  static const std::string kDeclaration = "<!ENTITY";
  for (std::size_t at = subset.find(kDeclaration); at != std::string::npos; at = subset.find(kDeclaration, at + 1)) {
    std::size_t i = at + kDeclaration.size();
    while (i < subset.size() && oIsBlank(subset[i])) ++i;
    if (i >= subset.size() || subset[i] == '%') continue;
    const std::size_t nameStart = i;
    while (i < subset.size() && !oIsBlank(subset[i]) && subset[i] != '"' && subset[i] != '\'') ++i;
    const std::string name = subset.substr(nameStart, i - nameStart);
    while (i < subset.size() && oIsBlank(subset[i])) ++i;
    SEntity entity;
    std::size_t end = i;
    if (oLiteralAt(subset, i, entity.sValue, end)) {
      entities.emplace(name, std::move(entity));
      continue;
    }
    if (subset.compare(i, 6, "SYSTEM") != 0 && subset.compare(i, 6, "PUBLIC") != 0) continue;
    // The last literal before the declaration's end is the system identifier (PUBLIC gives two).
    bool unparsed = false;
    for (i += 6; i < subset.size() && subset[i] != '>';) {
      std::string literal;
      if (oLiteralAt(subset, i, literal, end)) {
        entity.sSystem = literal;
        i = end;
      } else {
        unparsed = unparsed || subset.compare(i, 5, "NDATA") == 0;
        ++i;
      }
    }
    if (unparsed) continue;
    entity.oExternal = true;
    entities.emplace(name, std::move(entity));
  }
  return entities;
}

std::wstring sLineAt(const std::string& text, std::size_t at) {
  const std::size_t from = text.rfind('\n', at), to = text.find('\n', at);
  const std::size_t begin = from == std::string::npos ? 0 : from + 1;
  return sUtf8ToUtf16(text.substr(begin, to == std::string::npos ? std::string::npos : to - begin));
}
}  // namespace pressel_entity_faults

namespace pressel {
bool oExplainEntityFault(SUnreadableFile& why, const std::string& text) {
  using namespace pressel_entity_faults;
  const std::size_t doctype = text.find("<!DOCTYPE");
  const std::size_t open = doctype == std::string::npos ? doctype : text.find('[', doctype);
  const std::size_t close = open == std::string::npos ? open : text.find("]>", open);
  if (close == std::string::npos) return false;
  CEntityGraph graph(mapEntities(text.substr(open + 1, close - open - 1)));
  for (std::size_t at = text.find('&', close); at != std::string::npos; at = text.find('&', at + 1)) {
    std::size_t end = at;
    const std::string name = sReferenceAt(text, at, end);
    std::string system;
    const eFault fault = !name.empty() && graph.oKnows(name) ? graph.eFaultOf(name, system) : eNone;
    if (fault == eNone) continue;
    const std::wstring reference = sUtf8ToUtf16("&" + name + ";");
    const eLanguage language = eGetPubDllLanguage();
    if (fault == eLoop)
      why.sReason = sGetErrorTextW(language, pressel_msg::kEntityRefersItselfWhenReplaced, reference);
    else if (fault == eBomb)
      why.sReason = sGetErrorTextW(language, pressel_msg::kEntityGrowsMoreThanCharacters, reference, std::to_wstring(kBombCharacters));
    else
      why.sReason = sGetErrorTextW(language, pressel_msg::kEntityReadsOutsideFileWhich, reference, sUtf8ToUtf16(system));
    why.iLine = static_cast<LONG>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1);
    why.sSource = sPrintableSource(sLineAt(text, at));
    return true;
  }
  return false;
}

bool oExplainEntityFaultOfFile(SUnreadableFile& why, const std::wstring& path) {
  try {
    return oExplainEntityFault(why, sReadFile(path.c_str()));
  } catch (const CVXExceptionW&) {
    return false;  // the parser's own reason stands
  }
}
}  // namespace pressel
