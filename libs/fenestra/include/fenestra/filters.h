// Filter values of a filterable list's columns: CFiltVal (free text),
// CFiltValSelect (an id picked from ids and texts), CFiltValCombo (a typed
// or picked text with a history of ten, kept under the application key as
// "Entry0".."Entry9"), and CFilterValList, the values of one list, which
// turns the header's filter fields into one filter text per column.
//
// "*" means that a column does not restrict the rows. Index errors of a
// selection value's ids and texts throw std::out_of_range.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "fenestra/filter_list.h"
#include "win/types.h"

class CFiltVal {
 public:
  explicit CFiltVal(const std::wstring& title);
  CFiltVal(const CFiltVal&) = default;
  CFiltVal& operator=(const CFiltVal&) = default;
  virtual ~CFiltVal() = default;

  // A new copy of its own class; the caller owns it.
  virtual CFiltVal* pCGetClone() const { return new CFiltVal(*this); }
  virtual void Load() {}
  virtual void Save() {}
  virtual void Reset() { msText = L"*"; }
  virtual bool oIsDate() const { return false; }
  virtual void SetDate() {}
  virtual bool oIsInt() const { return false; }
  virtual void SetInt() {}
  virtual void SetIDs(const std::vector<DWORD>& /*ids*/) {}
  virtual void SetValues(const std::vector<std::wstring>& /*values*/) {}
  virtual void GetValues(std::vector<std::wstring>& /*values*/) const {}
  // An empty text is stored as "*".
  virtual void SetText(const std::wstring& text);
  virtual std::wstring sGetText() const { return msText; }
  virtual void SetID(DWORD /*id*/) {}
  virtual void SetIDwithIndex(int /*index*/) {}
  virtual DWORD uGetID() const { return 0; }

  void SetTitle(const std::wstring& title) { msTitle = title; }
  void SetName(const std::wstring& name) { msName = name; }
  const std::wstring& rsGetTitle() const { return msTitle; }
  const std::wstring& rsGetName() const { return msName; }
  eFilterType eGetType() const { return meType; }

 protected:
  std::wstring msTitle;
  std::wstring msName;
  eFilterType meType = eFilterNone;
  std::wstring msText;
};

class CFiltValSelect : public CFiltVal {
 public:
  explicit CFiltValSelect(const std::wstring& title);
  CFiltVal* pCGetClone() const override { return new CFiltValSelect(*this); }
  void SetIDs(const std::vector<DWORD>& ids) override { mvIDs = ids; }
  void SetValues(const std::vector<std::wstring>& values) override { mvValues = values; }
  void GetValues(std::vector<std::wstring>& values) const override { values = mvValues; }
  // Also picks the id of the first value equal to the text.
  void SetText(const std::wstring& text) override;
  // The value of the selected id; "*" when no id matches.
  std::wstring sGetText() const override;
  void SetID(DWORD id) override { muSelID = id; }
  void SetIDwithIndex(int index) override;
  DWORD uGetID() const override { return muSelID; }
  void Reset() override { SetText(L"*"); }

 private:
  std::vector<DWORD> mvIDs;
  std::vector<std::wstring> mvValues;
  DWORD muSelID = 0;
};

class CFiltValCombo : public CFiltVal {
 public:
  CFiltValCombo(const std::wstring& title, const std::wstring& regKey, bool date);
  CFiltVal* pCGetClone() const override { return new CFiltValCombo(*this); }
  // Also records a text other than "*" in the history.
  void SetText(const std::wstring& text) override;
  void SetDate() override { muKind = 1; }
  void SetInt() override { muKind = 2; }
  bool oIsDate() const override { return muKind == 1; }
  bool oIsInt() const override { return muKind == 2; }
  // Appends the history, most recent first.
  void GetValues(std::vector<std::wstring>& values) const override;
  void SetValues(const std::vector<std::wstring>& values) override;
  // Appends the stored history; stops at the first missing or empty entry.
  void Load() override;
  // Stores the history and removes the entries stored past its end.
  void Save() override;
  void Reset() override { SetText(L"*"); }
  virtual bool oIsText() const { return muKind == 0; }
  // The value kind becomes text.
  virtual void SetText() { muKind = 0; }
  const std::list<std::wstring>& rlGetHistory() const { return mlHistory; }
  const std::wstring& rsGetRegKey() const { return msRegKey; }

 private:
  std::wstring msRegKey;
  std::list<std::wstring> mlHistory;
  std::uint8_t muKind = 0;
};

class CFilterValList {
 public:
  explicit CFilterValList(CFilterListCtrl& list) : mrList(list) {}
  CFilterValList(const CFilterValList&) = delete;
  CFilterValList& operator=(const CFilterValList&) = delete;
  // Saves, then deletes the values.
  ~CFilterValList();

  // AddColumn for every column of the list.
  void Load(const std::wstring& regBase, bool columnTitle);
  // The value of a column by the header's filter kind; a combo value's
  // history key is regBase + the title (or the column number) and it is
  // loaded into the header's choices.
  void AddColumn(const std::wstring& regBase, bool columnTitle, DWORD column);
  void Save();
  void Clear() { mvValues.clear(); }
  // Every value and header field back to "*".
  void Reset();
  void SetText(DWORD column, const std::wstring& text);
  std::wstring sGetText(DWORD column) const;
  void SetColDate(DWORD column);
  void SetColInt(DWORD column);
  bool oIsColDate(DWORD column) const;
  bool oIsColInt(DWORD column) const;
  // Removes the text from every combo history.
  void RemoveSpecialText(const std::wstring& text);
  // Appends one filter text per column: a wildcard pattern, or with the
  // flag a regular expression ("*" -> ".*", "?" -> "." and the other
  // specials escaped); a selection column's picked id; a date column's
  // operator and day number.
  void GetFilterTexts(std::vector<std::wstring>& texts, bool regularExpressions);
  const CFiltVal* pCGetValue(DWORD column) const {
    return column < mvValues.size() ? mvValues[column].get() : nullptr;
  }
  DWORD uGetCount() const { return static_cast<DWORD>(mvValues.size()); }

 private:
  CFiltVal* pValue(DWORD column) const { return column < mvValues.size() ? mvValues[column].get() : nullptr; }

  CFilterListCtrl& mrList;
  std::vector<std::unique_ptr<CFiltVal>> mvValues;
};
