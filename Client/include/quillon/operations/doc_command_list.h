// IDocCommandList: what the document-list commands need of the list they
// work on, beyond what the actions need (IDocActionList): the marked rows,
// the pending updates and the rights. The lists implement it; the commands
// reach a list only through it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "quillon/operations/doc_action_list.h"

class CDocum;
class QWidget;
struct SUserRights;

class IDocCommandList : public IDocActionList {
 public:
  // The marked rows, in row order; false when none is marked.
  virtual bool oGetSelected(std::vector<CDocum*>& records) const = 0;
  virtual bool oGetSelectedIDs(std::vector<std::int32_t>& ids) const = 0;
  virtual bool GetSelectedIDSet(std::map<std::int32_t, CDocum*>& records) const = 0;
  virtual bool oGetFirstSelected(CDocum*& record) const = 0;
  virtual bool oGetFirstSelectedAction(CDocumAction& action) const = 0;
  // The record of the file's row as the list holds it now, or null when it
  // holds none. A pointer into the rows is good only until the next call that
  // may refill the list (a server call, a dialog): a command that makes such
  // calls keeps copies and looks its rows up again after them.
  virtual CDocum* pRowRecordOf(std::int32_t fileId) = 0;
  // Update bits: added from any thread, set and processed on the user-interface thread.
  virtual void AddUpdate(std::uint32_t bits) = 0;
  virtual void SetUpdate(std::uint32_t bits) = 0;
  virtual void ProcessUpdates() = 0;
  // The user's rights in the project; null when unknown.
  virtual const SUserRights* pGetUserRights(std::int32_t projectId) = 0;
  // Writes the command flags of the rows.
  virtual std::uint8_t OnSelChange(const std::vector<CDocum*>& records) = 0;
  virtual bool oIsDocuments() const = 0;
  // The row's note mark; the row of a changed record shown anew.
  virtual void SetNoteMark(CDocum& record, bool hasNote) = 0;
  virtual void UpdateRow(const CDocumAction& action) = 0;
  // The list's own widget, the parent of the commands' dialogs.
  virtual QWidget* pWidget() = 0;

 protected:
  ~IDocCommandList() = default;
};
