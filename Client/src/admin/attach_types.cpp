/*
 * Keeps an editable copy of the attachment types and records a state for each entry, so that all
 * edits can be turned into one list of changes at the end. Deleted entries stay in the list as
 * marked rows, which keeps the indexes held by callers valid until the next rebuild.
 */
#include "quillon/admin/attach_types.h"

#include "fundel/text_tests.h"

void CAttachWorkingCopy::Rebuild(const SAttachType* types, int count) {
  mItems.clear();
  for (int i = 0; i < count; ++i) {
    const SAttachType& type = types[i];
    mItems.push_back({eEntryState::kUnchanged, type.miId, type.mpwText1 ? type.mpwText1 : L"",
                      type.mpwText2 ? type.mpwText2 : L""});
  }
}

int CAttachWorkingCopy::iAdd(const std::wstring& name, const std::wstring& description) {
  mItems.push_back({eEntryState::kNew, 0, name, description});
  return static_cast<int>(mItems.size()) - 1;
}

void CAttachWorkingCopy::Edit(int index, const std::wstring& name, const std::wstring& description) {
  SAttachTypeItem& item = mItems.at(static_cast<std::size_t>(index));
  // A new entry stays new when edited, as it has no id yet and must go out as an addition.
  if (item.meState != eEntryState::kNew) item.meState = eEntryState::kChanged;
  item.msName = name;
  item.msDescription = description;
}

void CAttachWorkingCopy::Delete(int index) { mItems.at(static_cast<std::size_t>(index)).meState = eEntryState::kDeleted; }

int CAttachWorkingCopy::iNameTaken(const std::wstring& name, int except) const {
  for (std::size_t i = 0; i < mItems.size(); ++i) {
    // Deleted entries free their name, and except lets an entry keep its own name while it is
    // edited.
    if (static_cast<int>(i) == except || mItems[i].meState == eEntryState::kDeleted) continue;
    if (oCompEqualNoCase(mItems[i].msName, name)) return static_cast<int>(i);
  }
  return -1;
}

// Emits changed entries first, then new ones with id 0, then deletions. An entry added and deleted
// again has id 0 and yields nothing.
std::vector<SAttachTypeChange> CAttachWorkingCopy::vChanges() const {
  std::vector<SAttachTypeChange> changes;
  for (const SAttachTypeItem& item : mItems)
    if (item.meState == eEntryState::kChanged) changes.push_back({item.miId, false, item.msName, item.msDescription});
  for (const SAttachTypeItem& item : mItems)
    if (item.meState == eEntryState::kNew) changes.push_back({0, false, item.msName, item.msDescription});
  for (const SAttachTypeItem& item : mItems)
    if (item.meState == eEntryState::kDeleted && item.miId != 0) changes.push_back({item.miId, true, {}, {}});
  return changes;
}

int CAttachWorkingCopy::iPresentCount() const {
  int count = 0;
  for (const SAttachTypeItem& item : mItems) count += item.meState != eEntryState::kDeleted;
  return count;
}

// True only when the count moves between none and some: 0 to 3 does, 2 to 5 does not.
bool oExistenceChanged(int before, int after) { return (before == 0) != (after == 0); }
