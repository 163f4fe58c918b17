// ICacheEntryHost: what an entry of the local cache asks of the cache that
// holds it: the cache folder, the byte count, the claims on working-copy
// names and the other entries. The cache of a project (CLocalCache)
// implements it; an entry sees nothing else of the cache.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "win/types.h"

class CCacheEntryBase;
class CCacheEntry;

class ICacheEntryHost {
 public:
  // The entries by key; the host owns them.
  using EntryMap = std::map<DWORD, std::unique_ptr<CCacheEntryBase>>;

  virtual ~ICacheEntryHost() = default;

  // The cache folder; empty when the cache has none.
  virtual const std::wstring& rsGetCacheFolder() const = 0;
  // Takes the bytes of deleted copies off the cache's count.
  virtual void SubtractBytes(std::uint64_t bytes) = 0;
  // Registers the working copy of the entry in a language folder (-1: the
  // entry's own language); returns the bytes of the copies of other entries
  // that lose their claim to that file.
  virtual std::uint64_t qClaimName(CCacheEntry& entry, int language) = 0;
  // The entry under the key; null when there is none.
  virtual CCacheEntryBase* pCGetEntry(DWORD key) const = 0;
  virtual const EntryMap& rmapGetEntries() const = 0;
  // The language-qualified names of the working copies, of documents or of graphics.
  virtual std::set<std::wstring>& rsetGetNames(bool bDocuments) = 0;
};
