// The attachment types of a project as the attachments page edits them: a
// working copy of the server's list whose entries remember whether they are
// new, changed or deleted, and the change list that sends only those.
#pragma once

#include <string>
#include <vector>

#include "rpcmain/records_documents.h"

// State of a working entry of an edited server list.
enum class eEntryState : int { kUnchanged = 0, kDeleted = 1, kNew = 2, kChanged = 3 };

struct SAttachTypeItem {
  eEntryState meState = eEntryState::kUnchanged;
  int miId = 0;
  std::wstring msName;
  std::wstring msDescription;
};

// One entry of the change list: an id with texts changes, id 0 creates,
// an id without texts deletes.
struct SAttachTypeChange {
  int miId = 0;
  bool moDelete = false;
  std::wstring msName;
  std::wstring msDescription;
};

class CAttachWorkingCopy {
 public:
  // Replaces the copy with the server's list, every entry unchanged.
  void Rebuild(const SAttachType* types, int count);
  const std::vector<SAttachTypeItem>& vItems() const { return mItems; }
  // Index of the new entry.
  int iAdd(const std::wstring& name, const std::wstring& description);
  void Edit(int index, const std::wstring& name, const std::wstring& description);
  void Delete(int index);
  // The index of another entry that is not deleted and has this name,
  // ignoring case; -1 when none. except is the entry being edited (-1: none).
  int iNameTaken(const std::wstring& name, int except) const;
  // Changed entries first, then new ones, then deleted ones that the server
  // knows; deleted new entries send nothing.
  std::vector<SAttachTypeChange> vChanges() const;
  // The number of entries that are not deleted.
  int iPresentCount() const;

 private:
  std::vector<SAttachTypeItem> mItems;
};

// Whether the project went from no attachment type to some, or back.
bool oExistenceChanged(int before, int after);
