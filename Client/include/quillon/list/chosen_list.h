// The list a command was chosen in, while the command runs: the list's own
// context menu sets it, so that the command's handler acts on that list (a
// dialog's embedded list included) and not on the frame's active list.
// User-interface thread.
#pragma once

#include <cstdint>

class CDocumListCtrl;

class CChosenList {
 public:
  explicit CChosenList(CDocumListCtrl* list);
  ~CChosenList();
  CChosenList(const CChosenList&) = delete;
  CChosenList& operator=(const CChosenList&) = delete;

 private:
  CDocumListCtrl* mpPrevious;
};

// The list of the running command's choice; null outside one.
CDocumListCtrl* pChosenList();

// Runs the command the main menu's way, acting on the list (chosen in it).
void RunCommandInList(CDocumListCtrl& list, std::uint32_t id);
