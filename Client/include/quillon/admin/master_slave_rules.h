// The master/slave rules of a project without widgets: a working copy of the
// server's rules whose entries remember whether they are new, changed or
// deleted, the duplicate test of the rule dialog, provisional ids for new
// rules and the change list that sends only the edits.
#pragma once

#include <string>
#include <vector>

#include "quillon/admin/attach_types.h"
#include "quillon/tools/dlg_master_slave.h"
#include "rpcmain/records_session.h"

// The most rules a project lists.
inline constexpr int kMaxMasterSlaveRules = 32;

struct SMasterSlaveRuleItem {
  eEntryState meState = eEntryState::kUnchanged;
  SMasterSlaveMapping mRule;  // miId: the server's id, or a provisional one
};

class CMasterSlaveWorkingCopy : public IMasterSlaveRules {
 public:
  // Replaces the copy with the server's rules, every entry unchanged.
  void Rebuild(const SMasterSlaveRule* rules, int count);
  const std::vector<SMasterSlaveRuleItem>& vItems() const { return mItems; }
  // The entry with the id (server or provisional); null when none.
  const SMasterSlaveRuleItem* pFind(int id) const;
  // Appends a new rule under the provisional id one above the highest
  // id met so far; returns that id.
  int iAdd(SMasterSlaveMapping rule);
  // Takes the dialog's values into the entry with the id; a stored rule
  // becomes changed.
  void Edit(int id, const SMasterSlaveMapping& rule);
  // A new rule is dropped, a stored one marked deleted.
  void Delete(int id);
  // The entries that are not deleted, by kind.
  int iCount(bool documents) const;
  int iPresentCount() const { return iCount(true) + iCount(false); }
  bool oMappingExists(int id, const std::wstring& master, const std::wstring& slave, bool documents) const override;
  // The records to store, in list order: a deleted rule as its id alone,
  // a new one with id 0, a changed one with its id. The texts point into the
  // copy, which must outlive the list.
  std::vector<SMasterSlaveRule> vChanges() const;

 private:
  std::vector<SMasterSlaveRuleItem> mItems;
  int miHighestId = 1;
};
