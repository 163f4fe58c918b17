// Why the entities of a document stop its read, said at the reference in
// the document that sets it off: an entity that refers to itself, one that
// grows past any sane size when replaced, or one that reads an outside file.
#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/messages.h"
#include "pressel/run.h"
#include "pressel/unreadable.h"
#include "win/utf8.h"

namespace pressel_entity_faults {
// Beyond this many characters a replaced entity is taken for a bomb (real
// modules' entities are a few characters to a few pages).
constexpr std::uint64_t kBombCharacters = 1000000;

struct SEntity {
  std::string sValue;   // replacement text of an internal entity
  std::string sSystem;  // the file of an external entity
  bool oExternal = false;
};

enum eFault { eNone, eLoop, eBomb, eExternal };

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
    auto memo = mLengths.find(name);
    if (memo != mLengths.end()) {
      length += memo->second;
      open.erase(name);
      return length > kBombCharacters ? eBomb : eNone;
    }
    const std::uint64_t before = length;
    length += found->second.sValue.size();
    static const std::regex kReference("&([^;&\\s#]+);");
    const std::string& value = found->second.sValue;
    for (auto it = std::sregex_iterator(value.begin(), value.end(), kReference); it != std::sregex_iterator(); ++it) {
      const eFault fault = eWalk((*it)[1].str(), open, length, system);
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

// The general entities the internal subset declares (parameter entities and
// unparsed ones, the graphics, are no text of the document).
std::map<std::string, SEntity> mapEntities(const std::string& subset) {
  static const std::regex kDeclaration(
      "<!ENTITY\\s+([^\\s%]+)\\s+(?:\"([^\"]*)\"|'([^']*)'|(SYSTEM|PUBLIC)\\s+([^>]*))>");
  static const std::regex kLiteral("\"([^\"]*)\"|'([^']*)'");
  std::map<std::string, SEntity> entities;
  for (auto it = std::sregex_iterator(subset.begin(), subset.end(), kDeclaration); it != std::sregex_iterator(); ++it) {
    SEntity entity;
    if ((*it)[4].matched) {
      const std::string rest = (*it)[5].str();
      if (rest.find("NDATA") != std::string::npos) continue;
      entity.oExternal = true;
      // The last literal is the system identifier (PUBLIC gives two).
      for (auto literal = std::sregex_iterator(rest.begin(), rest.end(), kLiteral); literal != std::sregex_iterator();
           ++literal)
        entity.sSystem = (*literal)[1].matched ? (*literal)[1].str() : (*literal)[2].str();
    } else {
      entity.sValue = (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
    }
    entities.emplace((*it)[1].str(), std::move(entity));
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
  static const std::regex kReference("&([^;&\\s#]+);");
  const auto body = text.begin() + static_cast<std::ptrdiff_t>(close);
  for (auto it = std::sregex_iterator(body, text.end(), kReference); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1].str();
    std::string system;
    const eFault fault = graph.oKnows(name) ? graph.eFaultOf(name, system) : eNone;
    if (fault == eNone) continue;
    const auto at = static_cast<std::size_t>((*it)[0].first - text.begin());
    const std::wstring reference = sUtf8ToUtf16("&" + name + ";");
    const eLanguage language = eGetPubDllLanguage();
    if (fault == eLoop)
      why.sReason = sGetErrorTextW(language, 36551, reference);
    else if (fault == eBomb)
      why.sReason = sGetErrorTextW(language, 36552, reference, std::to_wstring(kBombCharacters));
    else
      why.sReason = sGetErrorTextW(language, 36558, reference, sUtf8ToUtf16(system));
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
