// The cascade of BREX modules: a BREX takes over the rules of its chain of
// parents, and rules of the same path are merged.
#include <algorithm>
#include <functional>

#include "brex/brex.h"
#include "brex/brex_tasks.h"
#include "helpers/brex_registry.h"
#include "library/message_ids.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"

namespace pressel_brex_cascade {
void AppendMissing(std::vector<std::wstring>& base, const std::vector<std::wstring>& more) {
  for (const std::wstring& entry : more)
    if (std::find(base.begin(), base.end(), entry) == base.end()) base.push_back(entry);
}

// Unites the notation sets of the source into the entry.
void UniteNotations(CBrex::PNotations& entry, const CBrex::PNotations& source) {
  entry.first.insert(source.first.begin(), source.first.end());
  entry.second.insert(source.second.begin(), source.second.end());
}

// Removes what both hold from both.
template <class TItem>
void RemoveCommon(std::set<TItem>& allowed, std::set<TItem>& forbidden) {
  for (auto it = forbidden.begin(); it != forbidden.end();) {
    if (allowed.erase(*it) != 0)
      it = forbidden.erase(it);
    else
      ++it;
  }
}
// The tables are changed only where they have values in common: most are
// shared with the rules they were taken over from.
void RemoveCommon(CBrexObjRule::MValues& allowed, CBrexObjRule::MValues& forbidden) {
  std::vector<std::wstring> common;
  for (const auto& entry : forbidden)
    if (allowed.count(entry.first) != 0) common.push_back(entry.first);
  for (const std::wstring& value : common) {
    allowed.erase(value);
    forbidden.erase(value);
  }
}
}  // namespace pressel_brex_cascade

void CBrex::MergeBrexRules(CBrexObjRule& base, const CBrexObjRule& rule) {
  using namespace pressel_brex_cascade;
  AppendMissing(base.mvSources, rule.mvSources);
  AppendMissing(base.mvUses, rule.mvUses);
  if (base.miFlag + rule.miFlag == 3 && (base.miFlag == 1 || base.miFlag == 2)) base.miFlag = 1;
  base.mmValues.TakeOver(rule.mmValues);
  base.mmValuesForbidden.TakeOver(rule.mmValuesForbidden);
  base.msetPatterns.insert(rule.msetPatterns.begin(), rule.msetPatterns.end());
  base.msetPatternsForbidden.insert(rule.msetPatternsForbidden.begin(), rule.msetPatternsForbidden.end());
}

// A rule is copied once, into the map it ends in: own rules the base lacks
// are moved over.
void CBrex::AddBaseRules(MObjRules& own, const MObjRules& base) {
  if (base.empty()) return;
  MObjRules result = base;
  for (auto& [path, rule] : own) {
    auto found = result.find(path);
    if (found == result.end())
      result.emplace(path, std::move(rule));
    else
      MergeBrexRules(found->second, rule);
  }
  own = std::move(result);
}

CBrex::MObjRules CBrex::mMergedRules(const MObjRules& base, const MObjRules& rules) {
  MObjRules result = base;
  for (const auto& [path, rule] : rules) {
    auto found = result.find(path);
    if (found == result.end())
      result.emplace(path, rule);
    else
      MergeBrexRules(found->second, rule);
  }
  return result;
}

void CBrex::EvalCascade(const std::wstring& start) {
  if (msBrexRef.empty() || moInCascade) return;
  IBrexRegistry* brexes = mpRun != nullptr ? mpRun->pGetBrexRegistry() : nullptr;
  CBrex* parent = brexes != nullptr ? brexes->pCFindBrexByDMCNotConst(msBrexRef) : nullptr;
  if (parent == nullptr || !parent->oIsParsed()) {
    rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kBREXUsesMissingBREX, start, msBrexRef);
    muDefect |= guDefectMissing;
    NoteMissingParent(msBrexRef);
    msBrexRef.clear();
    return;
  }
  if (parent == this) {
    moFinal = true;
    moDervoCascade = moDervoDmc;
    msBrexRef.clear();
    return;
  }
  moInCascade = true;
  parent->moStart = false;
  parent->EvalCascade(parent->rsGetDMC());
  muDefect |= parent->muDefect;
  moDervoCascade = moDervoDmc || parent->moDervoCascade;
  rCGetMsgInst().Write(MSG_DEBUG, pressel_msg::kEvaluationBREXCascade, start, parent->rsGetDMC());

  // Structure rules, key 0 first: the other types take its result, each
  // type's in a task of its own.
  std::set<eModType> types;
  for (const auto& entry : mmObjRules) types.insert(entry.first);
  for (const auto& entry : parent->mmObjRules) types.insert(entry.first);
  std::vector<std::function<void()>> merges;
  std::size_t rules = 0;
  for (eModType type : types) {
    auto parentRules = parent->mmObjRules.find(type);
    std::function<void()> merge;
    if (mmObjRules.count(type) != 0) {
      if (parentRules == parent->mmObjRules.end()) parentRules = parent->mmObjRules.find(NONE);
      if (parentRules == parent->mmObjRules.end()) continue;
      merge = [own = &mmObjRules[type], base = &parentRules->second] { AddBaseRules(*own, *base); };
      rules += parentRules->second.size();
    } else {
      // The type takes this module's common rules on the parent's of the type.
      const MObjRules* common = &mmObjRules[NONE];
      const MObjRules* base = parentRules != parent->mmObjRules.end() && !parentRules->second.empty()
                                  ? &parentRules->second
                                  : nullptr;
      // Not one conditional expression: its const result would be copied in.
      merge = [own = &mmObjRules[type], base, common] {
        if (base != nullptr)
          *own = mMergedRules(*base, *common);
        else
          *own = *common;
      };
      rules += (base != nullptr ? base : common)->size();
    }
    if (type == NONE) {
      merge();
      continue;
    }
    merges.push_back(std::move(merge));
  }
  pressel_brex::RunBrexTasks(mpRun, merges, rules);
  // Notation rules.
  std::set<eModType> notationTypes;
  for (const auto& entry : mmNotations) notationTypes.insert(entry.first);
  for (const auto& entry : parent->mmNotations) notationTypes.insert(entry.first);
  for (eModType type : notationTypes) {
    auto source = parent->mmNotations.find(type);
    if (mmNotations.count(type) != 0) {
      if (source == parent->mmNotations.end()) source = parent->mmNotations.find(NONE);
    } else {
      const PNotations common = mmNotations[NONE];
      mmNotations[type] = common;
    }
    if (source != parent->mmNotations.end()) pressel_brex_cascade::UniteNotations(mmNotations[type], source->second);
  }
  msBrexRef.clear();
  moInCascade = false;
}

void CBrex::MergeCascade() {
  using pressel_brex_cascade::RemoveCommon;
  for (auto& [type, notations] : mmNotations) {
    RemoveCommon(notations.first, notations.second);
    if (!notations.first.empty() && !notations.second.empty())
      rCGetMsgInst().Write(MSG_WARN, pressel_msg::kBREXNotationEntityNotationDefinitionsNot, rsGetDMC());
  }
  for (auto& [type, rules] : mmObjRules)
    for (auto& [path, rule] : rules) {
      RemoveCommon(rule.mmValues, rule.mmValuesForbidden);
      RemoveCommon(rule.msetPatterns, rule.msetPatternsForbidden);
      if (!rule.mmValues.empty() && !rule.mmValuesForbidden.empty())
        rCGetMsgInst().Write(MSG_WARN, pressel_msg::kBREXRuleContextRuleNotUnique, rsGetDMC());
    }
}
