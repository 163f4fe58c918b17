#include "fundel/mru.h"

#include <algorithm>

#include "fundel/convert.h"
#include "fundel/registry.h"

namespace {

template <class TString>
TString sText(const char* ascii) {
  return TString(ascii, ascii + std::char_traits<char>::length(ascii));
}

// The stored order is 8-bit letters in both classes.
std::string sOrderFromStored(const std::string& stored) { return stored; }
std::string sOrderFromStored(const std::wstring& stored) { return sToString(stored); }
template <class TString>
TString sStoredFromOrder(const std::string& order);
template <>
std::string sStoredFromOrder<std::string>(const std::string& order) { return order; }
template <>
std::wstring sStoredFromOrder<std::wstring>(const std::string& order) { return sToWString(order); }

template <class TString>
TString sLetterName(char letter) {
  return TString(1, static_cast<typename TString::value_type>(letter));
}

}  // namespace

template <class TString>
TMruList<TString>::TMruList(const TString& key, DWORD maxCount) {
  oLoad(key, maxCount);
}

template <class TString>
TMruList<TString>::~TMruList() {
  oSave();
}

template <class TString>
bool TMruList<TString>::oLoad(const TString& key, DWORD maxCount) {
  msKey = key;
  muMaxCount = std::min<DWORD>(maxCount, 26);
  return oLoad();
}

template <class TString>
bool TMruList<TString>::oLoad() {
  msOrder.clear();
  const auto* key = msKey.c_str();
  const TString mru = sText<TString>("MRU");
  if (!oRegKeyExists(HKEY_CURRENT_USER, key, 0))
    return oCreateRegKey(HKEY_CURRENT_USER, key, 0) && oSetRegValue(HKEY_CURRENT_USER, key, mru.c_str(), TString(), 0);
  TString stored;
  if (!oGetRegValue(HKEY_CURRENT_USER, key, mru.c_str(), stored, 0)) return false;
  msOrder = sOrderFromStored(stored);
  for (char letter : msOrder) {
    TString text;
    if (oGetRegValue(HKEY_CURRENT_USER, key, sLetterName<TString>(letter).c_str(), text, 0)) mEntries[text] = letter;
  }
  return true;
}

template <class TString>
bool TMruList<TString>::oSave() const {
  const auto* key = msKey.c_str();
  const TString mru = sText<TString>("MRU");
  if (!oRegKeyExists(HKEY_CURRENT_USER, key, 0) && !oCreateRegKey(HKEY_CURRENT_USER, key, 0)) return false;
  TString stored;
  bool hadStored = oGetRegValue(HKEY_CURRENT_USER, key, mru.c_str(), stored, 0);
  // New texts first, then the order, then the letters no longer used: a save
  // that fails part way leaves a readable list, never an empty one.
  for (const auto& [text, letter] : mEntries)
    if (!oSetRegValue(HKEY_CURRENT_USER, key, sLetterName<TString>(letter).c_str(), text, 0)) return false;
  if (!oSetRegValue(HKEY_CURRENT_USER, key, mru.c_str(), sStoredFromOrder<TString>(msOrder), 0)) return false;
  if (!hadStored) return true;
  bool ok = true;
  for (char letter : sOrderFromStored(stored)) {
    bool used = std::any_of(mEntries.begin(), mEntries.end(), [&](const auto& entry) { return entry.second == letter; });
    if (!used && !oDelRegValue(HKEY_CURRENT_USER, key, sLetterName<TString>(letter).c_str(), 0)) ok = false;
  }
  return ok;
}

template <class TString>
void TMruList<TString>::DropLetter(char letter) {
  msOrder.erase(std::remove(msOrder.begin(), msOrder.end(), letter), msOrder.end());
}

template <class TString>
void TMruList<TString>::AddNewElem(const TString& text) {
  if (auto it = mEntries.find(text); it != mEntries.end()) {
    DropLetter(it->second);
    msOrder.insert(msOrder.begin(), it->second);
    return;
  }
  if (muMaxCount == 0) return;  // holds nothing
  char letter;
  if (msOrder.size() < muMaxCount) {
    letter = static_cast<char>('A' + msOrder.size());
  } else {
    letter = msOrder.back();
    msOrder.resize(muMaxCount - 1);
    // The oldest entry goes, and with it any entry cut off a longer stored order.
    std::erase_if(mEntries, [&](const auto& entry) { return msOrder.find(entry.second) == std::string::npos; });
  }
  mEntries[text] = letter;
  msOrder.insert(msOrder.begin(), letter);
}

template <class TString>
void TMruList<TString>::ChangeElem(const TString& oldText, const TString& newText) {
  if (oldText == newText || mEntries.find(oldText) == mEntries.end()) {
    AddNewElem(newText);
    return;
  }
  // A new text that is an entry already gives up its own place, so that no
  // letter is left in the order without an entry.
  if (mEntries.count(newText)) DeleteElem(newText);
  auto it = mEntries.find(oldText);
  char letter = it->second;
  mEntries.erase(it);
  DropLetter(letter);
  mEntries[newText] = letter;
  msOrder.insert(msOrder.begin(), letter);
}

template <class TString>
void TMruList<TString>::DeleteElem(const TString& text) {
  auto it = mEntries.find(text);
  if (it == mEntries.end()) return;
  char letter = it->second;
  mEntries.erase(it);
  for (auto& entry : mEntries)
    if (entry.second > letter) --entry.second;
  DropLetter(letter);
  for (char& c : msOrder)
    if (c > letter) --c;
}

template <class TString>
void TMruList<TString>::GetAllValues(std::vector<TString>& texts) const {
  for (const auto& entry : mEntries) texts.push_back(entry.first);
}

template <class TString>
TString TMruList<TString>::sGetLatest(DWORD position) const {
  if (position >= msOrder.size()) return {};
  char letter = msOrder[position];
  for (const auto& entry : mEntries)
    if (entry.second == letter) return entry.first;
  return {};
}

template class TMruList<std::string>;
template class TMruList<std::wstring>;
