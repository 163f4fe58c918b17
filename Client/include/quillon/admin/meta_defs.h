// The metadata definitions of one set (documents or graphics) without
// widgets: a working copy of the server's definitions with provisional ids
// from 11 (1 to 10 are the predefined ones), the duplicate tests of the
// definition dialog, the cells of the page's rows and the change list.
#pragma once

#include <string>
#include <vector>

#include "quillon/admin/attach_types.h"
#include "rpcmain/records_session.h"

// The most definitions a set lists.
inline constexpr int kMaxMetaDefs = 32;
// Ids up to this one are the predefined definitions: shown, never edited.
inline constexpr int kLastPredefinedMetaDef = 10;

struct SMetaDefEntry {
  eEntryState meState = eEntryState::kUnchanged;
  int miId = 0;
  std::wstring msRule;  // the extraction rule
  bool moNeutral = false;
  std::vector<std::wstring> mvNames;  // one per language, or one when neutral
};

// The records of a change list and the texts they point into.
struct SMetaDefChanges {
  std::vector<SMetaDef> mRecords;
  std::vector<SStringList*> mNameLists;
  SMetaDefChanges() = default;
  SMetaDefChanges(const SMetaDefChanges&) = delete;
  SMetaDefChanges& operator=(const SMetaDefChanges&) = delete;
  SMetaDefChanges(SMetaDefChanges&&) = default;
  ~SMetaDefChanges();
};

class CMetaDefWorkingCopy {
 public:
  void Rebuild(const SMetaDef* definitions, int count);
  void Clear();
  const std::vector<SMetaDefEntry>& vEntries() const { return mEntries; }
  const SMetaDefEntry* pFind(int id) const;
  // Appends a new definition under the next provisional id; returns it.
  int iAdd(SMetaDefEntry entry);
  void Edit(int id, const SMetaDefEntry& entry);
  // A new definition is dropped, a stored one marked deleted.
  void Delete(int id);
  int iPresentCount() const;
  // Another entry (not id), deleted ones included, with the extraction rule.
  bool oNameExists(int id, const std::wstring& rule) const;
  // Another entry (not id, not deleted) with the name: a neutral entry's one
  // name, else the name in the slot (-1: any slot).
  bool oValueExists(int id, int slot, const std::wstring& name) const;
  // The records to store in list order (deleted: id and the delete byte;
  // new: id 0); empty texts travel as absent ones.
  SMetaDefChanges Changes() const;

 private:
  std::vector<SMetaDefEntry> mEntries;
  int miHighestId = kLastPredefinedMetaDef;
};

// The cells of an entry's row below languageCount language columns: the
// rule, the names (a neutral entry's name first, "-------" in the others).
std::vector<std::wstring> vMetaDefCells(const SMetaDefEntry& entry, int languageCount);
