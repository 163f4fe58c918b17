/*
 * Manages an editable copy of metadata definitions, each with a rule text and a list of values,
 * one per language slot or a single neutral one. Rebuild loads the entries, the editing methods
 * track a state for each, and Changes builds the records that differ from the loaded ones. Those
 * records borrow their rule texts from the working copy but their value lists from
 * SMetaDefChanges, so both objects must outlive any use of the records.
 */
#include "quillon/admin/meta_defs.h"

#include <algorithm>

#include "fundel/text_tests.h"
#include "quillon/server/call_context.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

// The records only point to the lists, so each list is freed once, through mNameLists.
SMetaDefChanges::~SMetaDefChanges() {
  for (SStringList* list : mNameLists) FreeRpcStringList(list);
}

void CMetaDefWorkingCopy::Rebuild(const SMetaDef* definitions, int count) {
  Clear();
  for (int i = 0; i < count; ++i) {
    const SMetaDef& definition = definitions[i];
    SMetaDefEntry entry{eEntryState::kUnchanged, definition.miId, rpcmain::sTextOf(definition.mpwName),
                        definition.mbFlag2, {}};
    // A null value list leaves the entry without names. The position in the list becomes the slot
    // number used by oValueExists and vMetaDefCells.
    for (std::int32_t n = 0; definition.mpValues != nullptr && n < definition.mpValues->miCount; ++n)
      entry.mvNames.push_back(rpcmain::sTextOf(definition.mpValues->pItems()[n]));
    miHighestId = std::max(miHighestId, definition.miId);
    mEntries.push_back(std::move(entry));
  }
}

void CMetaDefWorkingCopy::Clear() {
  mEntries.clear();
  // Starting at the last predefined id keeps ids from iAdd above that range, even when no entry is
  // loaded.
  miHighestId = kLastPredefinedMetaDef;
}

const SMetaDefEntry* CMetaDefWorkingCopy::pFind(int id) const {
  const auto found = std::find_if(mEntries.begin(), mEntries.end(), [id](const auto& entry) { return entry.miId == id; });
  return found == mEntries.end() ? nullptr : &*found;
}

int CMetaDefWorkingCopy::iAdd(SMetaDefEntry entry) {
  // Whatever id and state the caller filled in are replaced; the new id is unique within this
  // copy.
  entry.miId = ++miHighestId;
  entry.meState = eEntryState::kNew;
  mEntries.push_back(std::move(entry));
  return miHighestId;
}

void CMetaDefWorkingCopy::Edit(int id, const SMetaDefEntry& entry) {
  auto* found = const_cast<SMetaDefEntry*>(pFind(id));
  if (found == nullptr) return;
  // The state is worked out before the assignment below overwrites the whole entry, id and state
  // included.
  const eEntryState state = found->meState == eEntryState::kNew ? eEntryState::kNew : eEntryState::kChanged;
  *found = entry;
  found->miId = id;
  found->meState = state;
}

void CMetaDefWorkingCopy::Delete(int id) {
  const auto found = std::find_if(mEntries.begin(), mEntries.end(), [id](const auto& entry) { return entry.miId == id; });
  if (found == mEntries.end()) return;
  // An entry that was only added here needs no deletion record, so it is removed outright.
  if (found->meState == eEntryState::kNew)
    mEntries.erase(found);
  else
    found->meState = eEntryState::kDeleted;
}

int CMetaDefWorkingCopy::iPresentCount() const {
  return static_cast<int>(std::count_if(mEntries.begin(), mEntries.end(),
                                        [](const auto& entry) { return entry.meState != eEntryState::kDeleted; }));
}

// The entry with the given id is left out, so that an edited definition does not clash with
// itself. The comparison ignores case.
bool CMetaDefWorkingCopy::oNameExists(int id, const std::wstring& rule) const {
  return std::any_of(mEntries.begin(), mEntries.end(),
                     [&](const auto& entry) { return entry.miId != id && oCompEqualNoCase(entry.msRule, rule); });
}

// A neutral entry is compared by its first value whatever the slot. For others, slot 1 of the
// values "Title" and "Titel" tests only "Titel", while a negative slot tests both.
bool CMetaDefWorkingCopy::oValueExists(int id, int slot, const std::wstring& name) const {
  return std::any_of(mEntries.begin(), mEntries.end(), [&](const SMetaDefEntry& entry) {
    if (entry.miId == id || entry.meState == eEntryState::kDeleted) return false;
    // Entries may hold fewer names than there are slots; a missing one equals nothing, not even an
    // empty name.
    const auto equal = [&](std::size_t n) { return n < entry.mvNames.size() && oCompEqualNoCase(entry.mvNames[n], name); };
    if (entry.moNeutral) return equal(0);
    if (slot >= 0) return equal(static_cast<std::size_t>(slot));
    for (std::size_t n = 0; n < entry.mvNames.size(); ++n)
      if (equal(n)) return true;
    return false;
  });
}

SMetaDefChanges CMetaDefWorkingCopy::Changes() const {
  SMetaDefChanges changes;
  for (const SMetaDefEntry& entry : mEntries) {
    if (entry.meState == eEntryState::kUnchanged) continue;
    if (entry.meState == eEntryState::kDeleted) {
      changes.mRecords.push_back(SMetaDef{entry.miId, nullptr, true, false, nullptr});
      continue;
    }
    SStringList* names = MakeRpcStringArray(entry.mvNames);
    // From here on the destructor of changes frees the list; the record below merely refers to it.
    changes.mNameLists.push_back(names);
    // New entries go out with id 0 instead of their local id, and an empty rule text becomes null.
    changes.mRecords.push_back(SMetaDef{entry.meState == eEntryState::kNew ? 0 : entry.miId,
                                        entry.msRule.empty() ? nullptr : const_cast<wchar_t*>(entry.msRule.c_str()),
                                        false, entry.moNeutral, names});
  }
  return changes;
}

// Gives the rule text followed by one cell per language. With three languages a neutral entry
// yields its rule, its value and two dashed cells; a missing name yields an empty cell.
std::vector<std::wstring> vMetaDefCells(const SMetaDefEntry& entry, int languageCount) {
  std::vector<std::wstring> cells{entry.msRule};
  for (int n = 0; n < languageCount; ++n) {
    const auto slot = static_cast<std::size_t>(entry.moNeutral ? 0 : n);
    if (entry.moNeutral && n > 0)
      cells.emplace_back(L"-------");
    else
      cells.push_back(slot < entry.mvNames.size() ? entry.mvNames[slot] : std::wstring());
  }
  return cells;
}
