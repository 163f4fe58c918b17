// The entries of the local cache: one object per cached preview, document or
// graphic. An entry knows the copies of its file in the cache folder, the
// bytes they take, how to make and delete them, and its record in the index.
//
// Entries live on the heap and are owned by the cache's entry map (or by
// whoever prepared them until they are added). The cache passes itself (as
// ICacheEntryHost) to every operation that needs its folder, its other
// entries or its name sets.
// Byte counts are returned to the cache, which adds or subtracts them.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "win/types.h"

class ICacheEntryHost;
class CIndexReader;
class CIndexWriter;
class CCacheEntryImg;

// Flag bits of a document or graphic entry.
constexpr DWORD kCacheCheckedOut = 1;  // checked out by the owner; the working copy is writable
constexpr DWORD kCacheReadCopy = 2;    // the read copy exists (documents only)
constexpr DWORD kCacheWorkCopy = 4;    // the working copy exists

// Key bits: a document's key is its file id with bit 31, a preview's with bit 30.
constexpr DWORD kCacheKeyDocument = 0x80000000;
constexpr DWORD kCacheKeyPreview = 0x40000000;

// The file actions of the cache (CLocalCache::oApplyAction) and of an entry's qProvide.
enum eCacheAction : DWORD {
  eCacheTest = 0,
  eCacheReadCopy = 1,
  eCacheWorkCopy = 2,
  eCacheCheckOut = 3,
  eCacheRelease = 4,
  eCacheRemove = 5,
  eCacheTouch = 6,
};

namespace cache {
// A document's key has bit 31 without bit 30; a graphic's neither.
inline bool oIsDocumentKey(DWORD key) { return (key & (kCacheKeyDocument | kCacheKeyPreview)) == kCacheKeyDocument; }
inline bool oIsGraphicKey(DWORD key) { return (key & (kCacheKeyDocument | kCacheKeyPreview)) == 0; }
}  // namespace cache

// Names have at most this many characters, so the length byte holds them.
constexpr std::size_t kCacheNameMax = 255;

// A preview of a graphic; the base of every entry.
class CCacheEntryBase {
 public:
  CCacheEntryBase() = default;
  CCacheEntryBase(const CCacheEntryBase&) = delete;
  CCacheEntryBase& operator=(const CCacheEntryBase&) = delete;

  virtual ~CCacheEntryBase();
  virtual DWORD uGetKeyFlag() const;
  // 0 document, 1 preview, 2 graphic.
  virtual int iGetFileClass() const;
  // The folder of the version copies below "__Versions".
  virtual std::wstring sGetSubFolder() const;
  virtual DWORD uGetFlags() const;
  virtual int iGetRefCount() const;
  virtual int iGetRefCheck() const;
  // Bytes that the entry's copies take in the cache folder.
  virtual std::uint64_t qGetCacheBytes() const;
  // Bytes of the index record after its length field.
  virtual DWORD uGetRecordLength() const;
  // The kind byte of the record: 0 preview, 1 document, 2 graphic.
  virtual int iGetRecordKind() const;
  // Language short code followed by the lower-case name; empty for a preview.
  virtual std::wstring sGetLangName() const;
  virtual void SetLanguage(ICacheEntryHost& cache, DWORD language);
  virtual void ResetRefCheck();
  // Reads the record's fields after the kind byte and adds the bytes read to
  // the counter; false when the record ends early or holds a name or
  // language that the cache cannot use.
  virtual bool Read(DWORD& bytes, CIndexReader& in);
  virtual void Write(CIndexWriter& out) const;
  // Deletes the copies (only the bookkeeping when bDelete is false); returns the bytes freed.
  virtual std::uint64_t qRemoveFiles(ICacheEntryHost& cache, bool bDelete);
  // Provides the copy an action asks for; returns the bytes added. Throws
  // CVXExceptionW 39018 (level 3) for a target that cannot be written.
  virtual std::uint64_t qProvide(ICacheEntryHost& cache, DWORD action, bool bCountRefs);
  virtual void ReleaseCheckOut(ICacheEntryHost& cache);

  DWORD uGetKey() const { return muFileId | uGetKeyFlag(); }
  DWORD uGetFileId() const { return muFileId; }
  void SetFileId(DWORD fileId) { muFileId = fileId; }
  DWORD uGetSize() const { return muSize; }
  void SetSize(DWORD size) { muSize = size; }
  const std::wstring& rsGetName() const { return msName; }
  // A graphic's name loses every "..\" first. Throws CVXExceptionW 39019 for
  // a name of more than 255 characters and 39018 for a name that is not one
  // file name (see oIsCacheFileName); the entry keeps its old name then.
  void SetName(const std::wstring& name);

  // stem + "_" + file id + "." + extension of the name.
  std::wstring sGetVersionName() const;
  // cache folder + "/__Versions/" + sub-folder + "/" + version name; empty
  // without a cache folder.
  std::wstring sGetVersionPath(const std::wstring& cacheFolder) const;

 protected:
  // The bytes of the name, its length byte and its zero unit in the record.
  DWORD uGetNameBytes() const { return DWORD(msName.size() & 0xFF) * 2; }

  DWORD muFileId = 0;
  DWORD muSize = 0;
  std::wstring msName;
};

// What documents and graphics share: flags, language, working and read copies.
class CCacheEntry : public CCacheEntryBase {
 public:
  DWORD uGetKeyFlag() const override = 0;
  DWORD uGetFlags() const override { return muFlags; }
  std::uint64_t qGetCacheBytes() const override;
  std::wstring sGetLangName() const override;
  void SetLanguage(ICacheEntryHost& cache, DWORD language) override;
  bool Read(DWORD& bytes, CIndexReader& in) override;
  void Write(CIndexWriter& out) const override;
  std::uint64_t qRemoveFiles(ICacheEntryHost& cache, bool bDelete) override;
  void ReleaseCheckOut(ICacheEntryHost& cache) override;

  void SetFlags(DWORD flags) { muFlags = flags; }
  DWORD uGetLanguage() const { return muLanguage; }
  // Sets the language of a new entry (no copies are touched).
  void InitLanguage(DWORD language) { muLanguage = language; }

  // cache folder + "/" + short code of the language; empty without a cache folder.
  std::wstring sGetLangFolder(const std::wstring& cacheFolder) const;
  std::wstring sGetWorkPath(const std::wstring& cacheFolder) const;
  // cache folder + "/__Read/Doc" + file id; empty without a cache folder.
  std::wstring sGetReadFolder(const std::wstring& cacheFolder) const;
  std::wstring sGetReadPath(const std::wstring& cacheFolder) const;
  // Copies the version copy to the read copy (action 1) or the working copy
  // (2, 3), unless it is there with the same time or checked out; returns
  // the bytes added and hands back the target folder. Throws 39018 (level 3).
  std::uint64_t qProvideCopy(ICacheEntryHost& cache, DWORD action, std::wstring& folder);

 protected:
  DWORD muFlags = 0;
  DWORD muLanguage = 0;
};

// A document: the graphics it references and the bytes of their copies in its read folder.
class CCacheEntryDoc : public CCacheEntry {
 public:
  ~CCacheEntryDoc() override;
  DWORD uGetKeyFlag() const override { return kCacheKeyDocument; }
  int iGetFileClass() const override { return 0; }
  std::wstring sGetSubFolder() const override { return L"Docs"; }
  std::uint64_t qGetCacheBytes() const override;
  DWORD uGetRecordLength() const override;
  int iGetRecordKind() const override { return 1; }
  void SetLanguage(ICacheEntryHost& cache, DWORD language) override;
  bool Read(DWORD& bytes, CIndexReader& in) override;
  void Write(CIndexWriter& out) const override;
  std::uint64_t qRemoveFiles(ICacheEntryHost& cache, bool bDelete) override;
  std::uint64_t qProvide(ICacheEntryHost& cache, DWORD action, bool bCountRefs) override;

  // Forgets the graphic; returns the bytes of its copy in the read folder
  // (0 when the document does not reference it or has no read copy).
  std::uint64_t qDropImageRef(ICacheEntryHost& cache, CCacheEntryImg& graphic);
  // References the graphic; returns the bytes its copy in the read folder
  // will take (0 without a read copy). The copy follows with qProvide.
  std::uint64_t qAddImageRef(CCacheEntryImg& graphic);

  std::set<DWORD>& rsetGetImageKeys() { return msetImageKeys; }
  const std::set<DWORD>& rsetGetImageKeys() const { return msetImageKeys; }
  std::uint64_t qGetReadCopyBytes() const { return mqReadCopyBytes; }

 private:
  std::set<DWORD> msetImageKeys;
  std::uint64_t mqReadCopyBytes = 0;
};

// A graphic: how many cached documents reference it, and the language
// folders into which it was copied beside a document.
class CCacheEntryImg : public CCacheEntry {
 public:
  ~CCacheEntryImg() override;
  DWORD uGetKeyFlag() const override { return 0; }
  int iGetFileClass() const override { return 2; }
  std::wstring sGetSubFolder() const override { return L"Imgs"; }
  int iGetRefCount() const override { return miRefCount; }
  int iGetRefCheck() const override { return miRefCheck; }
  std::uint64_t qGetCacheBytes() const override;
  DWORD uGetRecordLength() const override;
  int iGetRecordKind() const override { return 2; }
  void SetLanguage(ICacheEntryHost& cache, DWORD language) override;
  void ResetRefCheck() override { miRefCheck = miRefCount; }
  bool Read(DWORD& bytes, CIndexReader& in) override;
  void Write(CIndexWriter& out) const override;
  std::uint64_t qRemoveFiles(ICacheEntryHost& cache, bool bDelete) override;
  std::uint64_t qProvide(ICacheEntryHost& cache, DWORD action, bool bCountRefs) override;

  void SetRefCount(int count) { miRefCount = count; }
  void AddRef() { ++miRefCount; }
  void Release() { --miRefCount; }
  void DecreaseRefCheck() { --miRefCheck; }
  std::set<DWORD>& rsetGetLanguages() { return msetLanguages; }
  const std::set<DWORD>& rsetGetLanguages() const { return msetLanguages; }

 private:
  int miRefCount = 0;
  int miRefCheck = 0;
  std::set<DWORD> msetLanguages;
};

// One file name the cache can put into a folder: not empty, not "." or "..",
// without "/", "\" or control characters, at most 255 characters.
bool oIsCacheFileName(const std::wstring& name);
