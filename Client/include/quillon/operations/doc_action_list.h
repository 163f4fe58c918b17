// What a document action needs of the list that owns its rows: the list's
// kind, and its update bits and ids to select, which workers add and the
// user-interface thread takes on report 16, both under the list's mutex.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "quillon/operations/doc_list_kinds.h"


// The update bits and the ids to select of one list, shared between the
// workers and the user-interface thread.
class CListUpdates {
 public:
  void AddBits(std::uint32_t bits) {
    std::lock_guard lock(mMutex);
    muBits |= bits;
  }
  void AddSelectID(std::int32_t id) {
    std::lock_guard lock(mMutex);
    mviSelect.push_back(id);
  }
  void ClearSelectIDs() {
    std::lock_guard lock(mMutex);
    mviSelect.clear();
  }
  // The bits and ids gathered so far; both start empty again.
  void Take(std::uint32_t& bits, std::vector<std::int32_t>& ids) {
    std::lock_guard lock(mMutex);
    bits = muBits;
    ids.swap(mviSelect);
    muBits = 0;
    mviSelect.clear();
  }

 private:
  std::mutex mMutex;
  std::uint32_t muBits = 0;
  std::vector<std::int32_t> mviSelect;
};

class CDocumAction;

class IDocActionList {
 public:
  virtual std::int32_t iGetListKind() const = 0;
  virtual CListUpdates& rUpdates() = 0;
  // Copies of the marked rows with this list attached; false when none is marked.
  virtual bool oGetSelectedActions(std::vector<CDocumAction>& rows) = 0;
  // The folder the list shows in its folder view; false when that view is off.
  virtual bool oGetShownFolder(std::int32_t& folderId) const = 0;
  virtual void SetFolderID(std::int32_t folderId) = 0;
  // Row changes made directly by a worker; the list hands them to the
  // user-interface thread.
  virtual void RemoveRow(const CDocumAction& row) = 0;
  // Off while a worker removes rows: no redraw, no reaction to selection changes.
  virtual void SetRowReactions(bool bOn) = 0;
  // Report 16 on the user-interface thread: the gathered bits and ids go to
  // the list's own update processing.
  virtual void ProcessActionUpdates() {}

 protected:
  ~IDocActionList() = default;
};
