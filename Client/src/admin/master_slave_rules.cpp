/*
 * Holds an editable copy of master/slave rules in which each item pairs a mapping with a state.
 * Rebuild fills the copy, then iAdd, Edit and Delete alter the items and record what happened in
 * their states. vChanges finally turns those states into records for the rules that differ from
 * the loaded ones. A loaded rule that gets deleted stays in the list as a marked item, so counting
 * and duplicate checks have to look at the state.
 */
#include "quillon/admin/master_slave_rules.h"

#include <algorithm>

#include "fundel/text_tests.h"
#include "rpcmain/codec.h"

void CMasterSlaveWorkingCopy::Rebuild(const SMasterSlaveRule* rules, int count) {
  mItems.clear();
  // The floor of 1 makes 2 the first id from iAdd after an empty load. With ids 4 and 9 loaded,
  // the next one is 10.
  miHighestId = 1;
  for (int i = 0; i < count; ++i) {
    const SMasterSlaveRule& rule = rules[i];
    SMasterSlaveRuleItem item;
    item.mRule = SMasterSlaveMapping{0, rule.miId, rpcmain::sTextOf(rule.mpwText1), rpcmain::sTextOf(rule.mpwText2),
                                     rule.mbFlag1, rule.mbFlag2, rule.miNumber};
    miHighestId = std::max(miHighestId, rule.miId);
    mItems.push_back(std::move(item));
  }
}

// The result points into mItems, so a later add, delete or rebuild can invalidate it.
const SMasterSlaveRuleItem* CMasterSlaveWorkingCopy::pFind(int id) const {
  const auto found = std::find_if(mItems.begin(), mItems.end(), [id](const auto& item) { return item.mRule.miId == id; });
  return found == mItems.end() ? nullptr : &*found;
}

int CMasterSlaveWorkingCopy::iAdd(SMasterSlaveMapping rule) {
  // This id serves only to find the item within the copy; vChanges reports a new rule with id 0.
  rule.miId = ++miHighestId;
  mItems.push_back(SMasterSlaveRuleItem{eEntryState::kNew, std::move(rule)});
  return miHighestId;
}

void CMasterSlaveWorkingCopy::Edit(int id, const SMasterSlaveMapping& rule) {
  auto* item = const_cast<SMasterSlaveRuleItem*>(pFind(id));
  if (item == nullptr) return;
  // A new item must stay new, or vChanges would report its local id as that of an existing rule.
  if (item->meState != eEntryState::kNew) item->meState = eEntryState::kChanged;
  item->mRule = rule;
  // The passed rule may carry another id, so the item's own is put back after the copy.
  item->mRule.miId = id;
}

void CMasterSlaveWorkingCopy::Delete(int id) {
  const auto found = std::find_if(mItems.begin(), mItems.end(), [id](const auto& item) { return item.mRule.miId == id; });
  if (found == mItems.end()) return;
  // A rule added here can vanish without trace, while a loaded one must remain for vChanges to
  // report its deletion.
  if (found->meState == eEntryState::kNew)
    mItems.erase(found);
  else
    found->meState = eEntryState::kDeleted;
}

int CMasterSlaveWorkingCopy::iCount(bool documents) const {
  return static_cast<int>(std::count_if(mItems.begin(), mItems.end(), [documents](const auto& item) {
    return item.meState != eEntryState::kDeleted && item.mRule.moDocuments == documents;
  }));
}

bool CMasterSlaveWorkingCopy::oMappingExists(int id, const std::wstring& master, const std::wstring& slave,
                                             bool documents) const {
  return std::any_of(mItems.begin(), mItems.end(), [&](const SMasterSlaveRuleItem& item) {
    // Skipping the item's own id lets a rule keep its extensions while it is edited. The same pair
    // may exist once for each value of moDocuments.
    return item.mRule.miId != id && item.meState != eEntryState::kDeleted && item.mRule.moDocuments == documents &&
           oCompEqualNoCase(item.mRule.msMasterExt, master) && oCompEqualNoCase(item.mRule.msSlaveExt, slave);
  });
}

std::vector<SMasterSlaveRule> CMasterSlaveWorkingCopy::vChanges() const {
  std::vector<SMasterSlaveRule> changes;
  for (const SMasterSlaveRuleItem& item : mItems) {
    const SMasterSlaveMapping& rule = item.mRule;
    if (item.meState == eEntryState::kUnchanged) continue;
    if (item.meState == eEntryState::kDeleted) {
      // A deletion is told by the id with both texts null.
      changes.push_back(SMasterSlaveRule{rule.miId, nullptr, nullptr, false, false, 0});
      continue;
    }
    // The text pointers lead into this copy's strings, so the records must be used before the copy
    // is changed or destroyed.
    changes.push_back(SMasterSlaveRule{item.meState == eEntryState::kNew ? 0 : rule.miId,
                                       const_cast<wchar_t*>(rule.msMasterExt.c_str()),
                                       const_cast<wchar_t*>(rule.msSlaveExt.c_str()), rule.moDocuments,
                                       rule.moAutoGenerate, rule.miDpi});
  }
  return changes;
}
