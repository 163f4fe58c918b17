// The local cache of fetched documents, graphics and previews of one project.
//
// The cache folder is the root + "/" + the project name. Inside it the
// version copies lie in "__Versions/Docs", "__Versions/Imgs" and
// "__Versions/Prvw", the working copies in one folder per language short
// code, the read copies in "__Read/Doc<file id>", and the index in
// "Cache.dat" (read-only between writes).
//
// The user-interface thread and the workers of document operations and
// publishing share the one instance of the open project, so every public
// member takes the cache's recursive lock. The accessors that hand out
// references (entries, usage list, name sets) are for callers that hold
// Guard() while they use them. Downloads run without the lock.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "quillon/cache/cache_entry.h"
#include "quillon/cache/cache_entry_host.h"
#include "win/types.h"

struct SFileItem;
struct SFileSet;
using FileItems = std::vector<std::unique_ptr<SFileItem>>;

class CLocalCache : public ICacheEntryHost {
 public:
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
  const std::wstring& rsGetCacheFolder() const override { return msCacheFolder; }
  const std::wstring& rsGetProjectName() const { return msProjectName; }
  // The limit in bytes ("SizeCache" shifted left by 20).
  void SetSizeLimit(std::uint64_t bytes);

  // Holds the cache's lock while it lives.
  std::unique_lock<std::recursive_mutex> Guard() const { return std::unique_lock(mMutex); }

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

  // --- File actions (eCacheAction) --------------------------------------
  // Every action passes but a check-out (3): that passes for the owner;
  // another user while the index holds check-outs gets message 50121 and
  // false; otherwise he becomes the owner (the cache is not marked changed).
  bool oCheckOwner(DWORD action);
  // Carries out an action on the entry at the position. A file whose
  // version copy is gone from disk is forgotten and the result is false.
  // A copy that cannot be made throws CVXExceptionW 39018.
  bool oApplyAction(EntryMap::iterator position, DWORD action);
  // False when no entry has the key, else oApplyAction.
  bool oApplyToKey(DWORD key, DWORD action);
  bool oHasFile(bool bDocument, DWORD fileId, DWORD action);
  bool oHasPreview(DWORD graphicId, DWORD action);
  bool oIsCheckedOut(bool bDocument, DWORD fileId) const;
  // The version copy and the working copy both exist with different times.
  bool oIsLocalCopyChanged(bool bDocument, const std::wstring& name, DWORD fileId, DWORD language) const;
  // Adds a new entry and provides what the action asks for (a document
  // counts a reference on each graphic it names). On success the cache owns
  // the entry and the pointer is null; on failure the caller keeps it.
  bool oAddEntry(std::unique_ptr<CCacheEntryBase>& entry, DWORD action);
  // Gives a cached file a new language; nothing when it is not cached.
  void UpdateEntry(bool bDocument, DWORD fileId, DWORD language);
  // For the owner: releases the check-outs of files that the server no
  // longer has in the project (a failed question leaves the entry), then oSave.
  void ReleaseVanishedCheckouts(std::int32_t projectId);
  // Empties the cache and its folders, unless files are checked out here or
  // on the server (message 50140).
  void Clear();
  // 0 for an empty cache, else (bytes >> 20) + 1.
  DWORD uGetSizeMB() const;

  // --- Fetching and making room ------------------------------------------
  // Touches each item's key (cached items move to the front) and gives each
  // item that is not cached, or every item for an action other than 0, a
  // prepared entry. Returns the bytes of the items not cached; the spare key
  // becomes the first cached item's key when it is still 0.
  std::uint64_t iPrepareEntries(bool bDocument, FileItems& items, DWORD action, DWORD& spareKey);
  // Prepares the documents and graphics and makes room (twice the bytes for
  // an action other than 0).
  bool oReserveSpace(SFileSet& set, DWORD action);
  // Evicts least recently used files, never those from the front to the
  // spare key, checked-out files or graphics that a staying document
  // references, until the bytes fit; message 50125 and nothing removed
  // when they cannot.
  bool oMakeRoom(std::uint64_t bytes, DWORD spareKey);
  // Downloads the version copies that are missing (read-only, with the time
  // of the download) and registers the items; stops with false at a failed
  // download, a name that is not one file name, a refused action or a
  // cancel of the progress window. With report: text 50345 and each name as
  // progress.
  bool oFetchFiles(bool bDocument, FileItems& items, DWORD action, bool report);
  // oReserveSpace, the graphic keys of the prepared documents, the graphics
  // then the documents fetched, and oSave whenever the space was reserved.
  bool oReserveFileSet(SFileSet& set, DWORD action);
  // Gives the cached document of the prepared entry its graphic keys and
  // applies the action to it.
  bool oUpdateDocRefs(CCacheEntryDoc& prepared, DWORD action);
  // Brings the GIF preview of a graphic into the cache; the local path and
  // name are handed back.
  bool oFetchPreview(const std::wstring& graphicName, DWORD graphicId, std::wstring& localPath,
                     std::wstring& localName);

  // Registers the working copy of an entry in a language folder (-1: the
  // entry's own language); returns the bytes of the copies of other entries
  // that lose their claim to that file. A clash with the other kind is
  // reported as a warning line (50123, 50124).
  std::uint64_t qClaimName(CCacheEntry& entry, int language) override;
  // Of several entries of one kind (documents or graphics) that claim the
  // same working copy, only the one with the highest file id keeps it.
  void DropDuplicateCopies(bool bDocuments);
  // Decreases the check counter of the graphic under the key; no entry: nothing.
  void DecRefCheck(DWORD key);

  // What the entries and the readers of the cache use.
  CCacheEntryBase* pCGetEntry(DWORD key) const override;
  const EntryMap& rmapGetEntries() const override { return mmapEntries; }
  const std::list<DWORD>& rlstGetUsage() const { return mlstUsage; }
  // The language-qualified names of the working copies, of documents or of graphics.
  std::set<std::wstring>& rsetGetNames(bool bDocuments) override { return bDocuments ? msetDocNames : msetImgNames; }
  std::uint64_t qGetBytes() const {
    auto lock = Guard();
    return mqBytes;
  }
  void SubtractBytes(std::uint64_t bytes) override {
    auto lock = Guard();
    mqBytes -= bytes;
  }
  std::uint64_t qGetSizeLimit() const {
    auto lock = Guard();
    return mqSizeLimit;
  }
  std::int32_t iGetOwner() const {
    auto lock = Guard();
    return miOwner;
  }
  bool oHoldsCheckOuts() const {
    auto lock = Guard();
    return mbHoldsCheckOuts;
  }
  bool oIsChanged() const {
    auto lock = Guard();
    return mbChanged;
  }
  void SetChanged() {
    auto lock = Guard();
    mbChanged = true;
  }

 private:
  void UpdateCacheFolder();
  void ClearEntries();
  // The usage list with the position of each key in it.
  void RemoveUsage(DWORD key);
  void PutUsageFirst(DWORD key);
  void IndexUsage();
  // Forgets the entry (deleting its copies with bDelete) and its key.
  void DropEntry(EntryMap::iterator position, bool bDelete);
  bool oFitsAfterFreeing(std::uint64_t bytes, std::uint64_t freed) const;
  bool oDownloadMissing(bool bDocument, const SFileItem& item);
  bool oRegisterItem(bool bDocument, SFileItem& item, DWORD action);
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
  std::unordered_map<DWORD, std::list<DWORD>::iterator> mmapUsagePos;
  std::set<std::wstring> msetDocNames;
  std::set<std::wstring> msetImgNames;
  mutable std::recursive_mutex mMutex;
};

// The cache of the open project; other projects get temporary instances.
extern CLocalCache gLocalCache;
