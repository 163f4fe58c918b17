// Most-recently-used lists kept below HKEY_CURRENT_USER: the value "MRU" holds
// one letter per entry, most recent first, and each letter (A to Z) is a value
// holding its entry's text.
//
// Construction loads the list (creating an empty stored list when the key is
// missing), destruction saves it; changes in between touch only the object.
// An object belongs to one thread. CMruListBaseA takes Latin-1 texts through
// the narrow registry functions, CMruListBaseW UTF-16 texts through the wide ones.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "win/types.h"

template <class TString>
class TMruList {
 public:
  // Loads the list from `key` with at most `maxCount` (capped at 26) entries.
  TMruList(const TString& key, DWORD maxCount);
  TMruList(const TMruList&) = default;
  TMruList& operator=(const TMruList&) = default;
  // Saves the list; a failure is ignored.
  ~TMruList();

  // Makes the text the most recent entry; a full list drops its oldest entry.
  void AddNewElem(const TString& text);
  // Replaces an entry's text and makes it the most recent (adds when missing).
  void ChangeElem(const TString& oldText, const TString& newText);
  // Removes an entry; the letters after it move down by one.
  void DeleteElem(const TString& text);
  // Appends every entry's text in text order (not by recency).
  void GetAllValues(std::vector<TString>& texts) const;
  // The n-th most recent entry (0 = most recent), or an empty text.
  TString sGetLatest(DWORD position) const;

  // Sets key and maximum, then loads.
  bool oLoad(const TString& key, DWORD maxCount);
  // Reads the stored list, merging it into the entries held.
  bool oLoad();
  // Writes the list. A failed save leaves the previously stored list readable.
  bool oSave() const;

 private:
  void DropLetter(char letter);

  DWORD muMaxCount = 0;
  TString msKey;
  std::string msOrder;  // one letter per entry, most recent first
  std::map<TString, char> mEntries;
};

using CMruListBaseA = TMruList<std::string>;
using CMruListBaseW = TMruList<std::wstring>;

extern template class TMruList<std::string>;
extern template class TMruList<std::wstring>;
