// The naming rules of an export: the export name of a file, the master/slave
// pairs of the references and the keys of their related files, and the
// answers to the overwrite question.
#include <algorithm>

#include "fenestra/wnd.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "quillon/operations/doc_export.h"
#include "quillon/operations/docum.h"
#include "rpcmain/rpcmain.h"
#include "win/types.h"

namespace {

constexpr std::int32_t kYesForAll = 10, kNoForAll = 12;

std::wstring sLowerExtension(const std::wstring& name) {
  std::wstring ext;
  SplitPath(name, nullptr, nullptr, &ext);
  return sToLower(ext);
}

// The extensions of a rule: from the third character on, split at "|".
std::vector<std::wstring> vRuleExtensions(const std::wstring& rule) {
  std::vector<std::wstring> parts;
  if (rule.size() < 3) return parts;
  std::size_t start = 2;
  while (start <= rule.size()) {
    const std::size_t bar = std::min(rule.find(L'|', start), rule.size());
    if (bar > start) parts.push_back(sToLower(rule.substr(start, bar - start)));
    start = bar + 1;
  }
  return parts;
}

bool oIsMasterRule(const std::wstring& rule) { return !rule.empty() && rule[0] == L's'; }

}  // namespace

std::vector<DWORD> vFileRefIds(const SFileRefList* refs) {
  std::vector<DWORD> ids;
  for (std::int32_t i = 0; refs != nullptr && i < refs->miCount; ++i)
    ids.push_back(static_cast<DWORD>(refs->pItems()[i].miFileId));
  return ids;
}

std::wstring sExportName(const std::wstring& fileName, const std::wstring& prefix, const std::wstring& suffix) {
  if (!CDocumAction::oIsPathComponent(fileName)) return {};
  std::wstring base, ext;
  SplitPath(fileName, nullptr, &base, &ext);
  std::wstring name = prefix + base + suffix;
  if (!ext.empty()) name += L"." + ext;
  return CDocumAction::oIsPathComponent(name) ? name : std::wstring();
}

std::vector<std::wstring> vMasterSlavePairs(const SFileRefList* refs) {
  std::set<std::wstring> keys;
  for (std::int32_t i = 0; refs != nullptr && i < refs->miCount; ++i) {
    const SFileRef& ref = refs->pItems()[i];
    const std::wstring rule = rpcmain::sTextOf(ref.mpwText4);
    if (rule.empty()) continue;
    const std::wstring own = sLowerExtension(rpcmain::sTextOf(ref.mpwName));
    for (const std::wstring& other : vRuleExtensions(rule))
      keys.insert(oIsMasterRule(rule) ? own + L"|" + other : other + L"|" + own);
  }
  std::vector<std::wstring> pairs;
  for (const std::wstring& key : keys) {
    const std::size_t bar = key.find(L'|');
    pairs.push_back(key.substr(0, bar));
    pairs.push_back(key.substr(bar + 1));
  }
  return pairs;
}

std::vector<SClientIdName> vRelatedKeys(const SFileRefList* refs, const std::vector<std::wstring>& pairs) {
  std::vector<SClientIdName> keys;
  for (std::int32_t i = 0; refs != nullptr && i < refs->miCount; ++i) {
    const SFileRef& ref = refs->pItems()[i];
    const std::wstring rule = rpcmain::sTextOf(ref.mpwText4);
    if (rule.empty()) continue;
    const std::wstring own = sLowerExtension(rpcmain::sTextOf(ref.mpwName));
    const bool master = oIsMasterRule(rule);
    std::set<std::wstring> kept;
    for (std::size_t p = 0; p + 1 < pairs.size(); p += 2) {
      if (master && sToLower(pairs[p]) == own) kept.insert(sToLower(pairs[p + 1]));
      if (!master && sToLower(pairs[p + 1]) == own) kept.insert(sToLower(pairs[p]));
    }
    for (const std::wstring& ext : vRuleExtensions(rule))
      if (kept.count(ext) != 0) keys.push_back(SClientIdName{ref.miFileId, ext});
  }
  return keys;
}

CExportOverwrite::eDecision CExportOverwrite::eAnswer(std::int32_t answer) {
  switch (answer) {
    case IDYES:
    case kYesForAll:
      miState = (miState & ~kSkip) | kOverwrite | (answer == kYesForAll ? kForAll : 0);
      return eWrite;
    case IDNO:
    case kNoForAll:
      miState = (miState & ~kOverwrite) | kSkip | (answer == kNoForAll ? kForAll : 0);
      return eSkip;
    default: return eStop;
  }
}
