// The local cache of fetched documents, graphics and previews of one project.
//
// The cache folder is the root + "/" + the project name. Inside it the
// version copies lie in "__Versions/Docs", "__Versions/Imgs" and
// "__Versions/Prvw", the working copies in one folder per language short
// code, the read copies in "__Read/Doc<file id>", and the index in
// "Cache.dat" (read-only between writes). The cache takes no lock: one thread
// at a time uses it.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "quillon/cache/cache_entry.h"
#include "win/types.h"

enum eCacheAction : DWORD {
  eCacheTest = 0,
  eCacheReadCopy = 1,
  eCacheWorkCopy = 2,
  eCacheCheckOut = 3,
  eCacheRelease = 4,
  eCacheRemove = 5,
  eCacheTouch = 6,
};

class CLocalCache {
 public:
  using EntryMap = std::map<DWORD, std::unique_ptr<CCacheEntryBase>>;

  CLocalCache();
  CLocalCache(const CLocalCache&) = delete;
  CLocalCache& operator=(const CLocalCache&) = delete;
  ~CLocalCache();

  // Both recompute the cache folder. An empty root or project name leaves
  // the cache without a folder (every file action then fails). A project
  // name that is not one file name also leaves it without a folder, and
  // SetProjectName then throws CVXExceptionW 39018 with the name.
  void SetRootPath(const std::wstring& root);
  void SetProjectName(const std::wstring& name);
  const std::wstring& rsGetCacheFolder() const { return msCacheFolder; }
  const std::wstring& rsGetProjectName() const { return msProjectName; }

  // The path of a copy: copy 0 the version copy; 1 the read copy of a
  // document, the version copy of a graphic; 2 and 3 the working copy in the
  // language's folder; "" for any other copy, without a cache folder, and for
  // a name that is not one file name.
  std::wstring sGetCachePath(bool bDocument, const std::wstring& name, DWORD fileId, DWORD language,
                             int copy) const;
  // cache folder + "/__Versions/Prvw/" + stem + "_" + id + "." + extension.
  std::wstring sGetPreviewPath(const std::wstring& name, DWORD fileId) const;

  // Reads "Cache.dat" of the cache folder (versions 3 to 6; version 3 is
  // converted and written back at once). True when an index was read. No
  // file: false, silently, and the cache is empty. A damaged file: message
  // 50216, false, and the cache is empty.
  bool oLoad();
  // Writes the index (version 6) when the cache has changed, through a
  // temporary file that replaces "Cache.dat"; true on success and when
  // nothing changed; message 39018 and false when it cannot be written.
  bool oSave();

  // Registers the working copy of an entry in a language folder (-1: the
  // entry's own language); returns the bytes of the copies of other entries
  // that lose their claim to that file. A clash with the other kind is
  // reported as a warning line (50123, 50124).
  std::uint64_t qClaimName(CCacheEntry& entry, int language);
  // Of several entries of one kind (documents or graphics) that claim the
  // same working copy, only the one with the highest file id keeps it.
  void DropDuplicateCopies(bool bDocuments);
  // Decreases the check counter of the graphic under the key; no entry: nothing.
  void DecRefCheck(DWORD key);

  // What the entries and the readers of the cache use.
  CCacheEntryBase* pCGetEntry(DWORD key) const;
  const EntryMap& rmapGetEntries() const { return mmapEntries; }
  const std::list<DWORD>& rlstGetUsage() const { return mlstUsage; }
  // The language-qualified names of the working copies, of documents or of graphics.
  std::set<std::wstring>& rsetGetNames(bool bDocuments) { return bDocuments ? msetDocNames : msetImgNames; }
  std::uint64_t qGetBytes() const { return mqBytes; }
  void SubtractBytes(std::uint64_t bytes) { mqBytes -= bytes; }
  std::uint64_t qGetSizeLimit() const { return mqSizeLimit; }
  std::int32_t iGetOwner() const { return miOwner; }
  bool oHoldsCheckOuts() const { return mbHoldsCheckOuts; }
  bool oIsChanged() const { return mbChanged; }
  void SetChanged() { mbChanged = true; }

 private:
  void UpdateCacheFolder();
  void ClearEntries();
  // Stores a new entry; false when its key is already there.
  bool oStoreEntry(std::unique_ptr<CCacheEntryBase> entry);
  void AddWorkCopyNames(const CCacheEntryBase& entry);
  bool oReadIndex(const std::string& data, bool& bConverted);
  bool oReadEntries(CIndexReader& in);
  bool oConvertV3(CIndexReader& in);
  bool oCheckReferences();
  void WarnForeignCheckOuts() const;

  bool mbChanged = false;
  std::int32_t miOwner = 0;
  bool mbHoldsCheckOuts = false;
  std::uint64_t mqBytes = 0;
  std::uint64_t mqSizeLimit = std::uint64_t(300) << 20;
  std::wstring msRoot;
  std::wstring msProjectName;
  std::wstring msCacheFolder;
  EntryMap mmapEntries;
  std::list<DWORD> mlstUsage;
  std::set<std::wstring> msetDocNames;
  std::set<std::wstring> msetImgNames;
};
