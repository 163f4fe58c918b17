// CSearchList: finds the next row of a sortable list that holds a text in
// one of its visible columns (without case), wrapping round the list.
#pragma once

#include <functional>
#include <string>

#include "fenestra/lists.h"

class CSearchList {
 public:
  // Asks for the search text (preset with the last one); false on Cancel.
  using FAskText = std::function<bool(std::wstring& text)>;

  CSearchList(CSortListCtrl& list, DWORD iconId) : mpList(&list), muIconID(iconId) {}
  explicit CSearchList(DWORD iconId) : muIconID(iconId) {}

  void SetList(CSortListCtrl* list) { mpList = list; }
  void SetMultiSelect() { moMultiSelect = true; }
  bool oHasFindText() const { return !msText.empty(); }
  const std::wstring& rsGetFindText() const { return msText; }
  // Replaces the input dialog (tests, callers with their own field).
  void SetAskFunction(FAskText ask) { mfnAsk = std::move(ask); }

  // Asks for a text ("Search", "Search term:") and searches forward from
  // the selection; shows 38117 when nothing matches.
  void Start();
  // The next (forward) or previous match; nothing before the first Start.
  void GoOn(bool forward);

 private:
  bool oAsk(std::wstring& text) const;
  bool oSearchText(int start, bool forward);

  std::wstring msText;
  int miStart = -1;
  int miFound = -1;
  CSortListCtrl* mpList = nullptr;
  DWORD muIconID;
  bool moMultiSelect = false;
  FAskText mfnAsk;
};
