// Data-module lookup keys: the key under which registries (input file list,
// BREX list, module objects) register and find modules, its fallbacks and
// their messages, and small key helpers.
//
// A key is extension "_" DMC "_" issue "_" language, "*" for a missing part.
#pragma once

#include <map>
#include <set>
#include <string>

#include "input/file_head.h"

class CXmlNode;

// The key; an empty DMC gives an empty key. Field 1 is producer "-" code
// when the producer is not empty, else "*".
std::wstring sMakeDMKey(const std::wstring& dmeProd, const std::wstring& dmeCode, const std::wstring& dmc,
                        const std::wstring& issNo, const std::wstring& lang);
// The full key of a module (its extension, DMC, issue number and language).
std::wstring sMakeDMKey(const CFileHead& head);
// The key of a reference's target; the padded issue and in-work numbers are
// handed out when the pointers are given.
std::wstring sMakeDMKeyOfRef(const std::wstring& dmc, const CXmlNode& ref, const CFileHead* head,
                             std::wstring* issNo = nullptr, std::wstring* inWork = nullptr);
// The up to eight keys a head stands under (each of extension, issue and
// language taken or replaced by "*"); empty for a head without DMC.
void GetDMKeys(const CFileHead& head, std::set<std::wstring>& keys);
// Tie-break: true when the new head is to replace the old one under a key.
bool oIsPreferredDMKeyHead(const CFileHead& newHead, const CFileHead& oldHead);

// The fallbacks of a key; all empty when the key has not four fields.
struct SDMKeyFallbacks {
  std::wstring sAny;          // "*_" DMC "_*_*"
  std::wstring sSameIssNo;    // extension, DMC, issue number, any language
  std::wstring sSameDme;      // extension, DMC, any issue and language
  std::wstring sAnyDmeIssNo;  // any extension, DMC, issue number, any language
  std::wstring sIssNo;        // the key's texts, empty for "*"
  std::wstring sLang;
  std::wstring sDme;
};
void GetDMKeyFallbacks(const std::wstring& key, SDMKeyFallbacks& fallbacks);

namespace pressel_dm_key {
// 36633 with the full key of the head.
void WriteDuplicate(const CFileHead& head);
// Which fallback found a module, for its message.
enum eFallback : int { eFbSameIssNo, eFbSameDme, eFbAnyDmeIssNo, eFbAny };
// Writes the message of a module found by a fallback, when it diverges.
void CheckFallback(eFallback kind, const std::wstring& key, const SDMKeyFallbacks& fallbacks,
                   const CFileHead& found);
inline const CFileHead& rCHeadOf(const CFileHead* head) { return *head; }
}  // namespace pressel_dm_key

// Registers an object under the key set of its file head (headOf gives the
// head of a registered object). When the DMC is registered already, a present
// key changes hands only when the new head is preferred, and 36633 names the
// new head unless its identification extension differs. The registry does not
// own the objects.
template <class T, class FHeadOf>
void InsertByDMKey(std::map<std::wstring, T*>& registry, T* object, FHeadOf headOf) {
  const CFileHead& head = headOf(object);
  std::set<std::wstring> keys;
  GetDMKeys(head, keys);
  if (keys.empty()) return;
  const auto known = registry.find(sMakeDMKey(L"", L"", head.rsGetDMC(), L"", L""));
  if (known == registry.end()) {
    for (const std::wstring& key : keys) registry[key] = object;
    return;
  }
  // A module with another identification extension is a module of its own.
  const bool duplicate = headOf(known->second).sGetDme() == head.sGetDme();
  for (const std::wstring& key : keys) {
    auto [it, inserted] = registry.emplace(key, object);
    if (!inserted && oIsPreferredDMKeyHead(head, headOf(it->second))) it->second = object;
  }
  if (duplicate) pressel_dm_key::WriteDuplicate(head);
}
void InsertByDMKey(std::map<std::wstring, CFileHead*>& registry, CFileHead* head);

// The find with fallbacks: the exact key, then (for a key with extension) the
// same extension and issue number, the same extension; then the same issue
// number and the DMC alone. A module found by a fallback that diverges is
// reported (36634, 36636 warnings, 36637 error). Null when nothing fits.
template <class T, class FHeadOf>
T* pFindByDMKey(const std::map<std::wstring, T*>& registry, const std::wstring& key, FHeadOf headOf) {
  auto it = registry.find(key);
  if (it != registry.end()) return it->second;
  SDMKeyFallbacks fb;
  GetDMKeyFallbacks(key, fb);
  if (fb.sAny.empty()) return nullptr;
  auto found = [&](const std::wstring& k, pressel_dm_key::eFallback kind) -> T* {
    auto f = registry.find(k);
    if (f == registry.end()) return nullptr;
    pressel_dm_key::CheckFallback(kind, key, fb, headOf(f->second));
    return f->second;
  };
  T* result = nullptr;
  if (!fb.sDme.empty()) {
    if ((result = found(fb.sSameIssNo, pressel_dm_key::eFbSameIssNo)) != nullptr) return result;
    if ((result = found(fb.sSameDme, pressel_dm_key::eFbSameDme)) != nullptr) return result;
  }
  if ((result = found(fb.sAnyDmeIssNo, pressel_dm_key::eFbAnyDmeIssNo)) != nullptr) return result;
  return found(fb.sAny, pressel_dm_key::eFbAny);
}
CFileHead* pCFindByDMKey(const std::map<std::wstring, CFileHead*>& registry, const std::wstring& key);

// Joins the texts with tabs into one key and inserts it; true when it was new.
bool InsertTabKey(std::set<std::wstring>& keys, const std::wstring& t1, const std::wstring& t2,
                  const std::wstring& t3, const std::wstring& t4, const std::wstring& t5);
bool InsertTabKey(std::set<std::wstring>& keys, const std::wstring& t1, const std::wstring& t2,
                  const std::wstring& t3);
// True when the model identification code is the run's: its TOC's (empty
// without one) or, when not empty, the database publication's (its
// writer's); else 36728 and false.
bool oIsPubModelic(const std::wstring& modelic, const std::wstring& tocModelic, const std::wstring& writerModelic);
