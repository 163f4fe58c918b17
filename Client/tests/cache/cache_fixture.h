// What the cache tests share: index records spelled out byte by byte, a
// temporary cache folder, and a recorder of the message boxes shown.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "fenestra/messages.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "quillon/base/globals.h"
#include "quillon/cache/local_cache.h"
#include "win/utf8.h"

namespace cache_test {

// --- Index bytes -------------------------------------------------------------

inline std::string Le32(std::uint32_t v) {
  std::string s(4, '\0');
  // Lowest byte first, whatever the machine's own order: 0x80000001 becomes 01 00 00 80.
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
// The low half goes first, which continues the byte order of Le32 over eight bytes.
inline std::string Le64(std::uint64_t v) { return Le32(std::uint32_t(v)) + Le32(std::uint32_t(v >> 32)); }
inline std::string Byte(unsigned v) { return std::string(1, static_cast<char>(v)); }
// Length byte, UTF-16LE units, one zero unit.
inline std::string Name(const std::wstring& name) {
  // The length counts units, not bytes, and has one byte, so names here must stay within 255
  // characters.
  std::string s = Byte(unsigned(name.size()) & 0xFF);
  for (wchar_t c : name) s += Byte(unsigned(c) & 0xFF) + Byte((unsigned(c) >> 8) & 0xFF);
  return s + std::string(2, '\0');
}
// Writes the bare keys; the count has to be written before them by the caller, as Head, Doc and
// Img do.
inline std::string Keys(std::initializer_list<std::uint32_t> keys) {
  std::string s;
  for (auto k : keys) s += Le32(k);
  return s;
}
// A record: its length, then the fields.
inline std::string Record(const std::string& fields) { return Le32(std::uint32_t(fields.size())) + fields; }

// The first byte of a record gives its kind: 0 preview, 1 document, 2 graphic. A preview ends
// after its name, without flags or language.
inline std::string Preview(std::uint32_t id, std::uint32_t size, const std::wstring& name) {
  return Record(Byte(0) + Le32(id) + Le32(size) + Name(name));
}
// The count of images is taken from the list, so the two cannot disagree. readBytes is the size of
// the graphics in the read copy, without the document itself.
inline std::string Doc(std::uint32_t id, std::uint32_t size, const std::wstring& name, std::uint32_t flags,
                       std::uint32_t language, std::initializer_list<std::uint32_t> images = {},
                       std::uint64_t readBytes = 0) {
  return Record(Byte(1) + Le32(id) + Le32(size) + Name(name) + Le32(flags) + Le32(language) +
                Le32(std::uint32_t(images.size())) + Keys(images) + Le64(readBytes));
}
// language is the graphic's own, 0 for a neutral one; languages lists those in which a neutral
// graphic has further working copies.
inline std::string Img(std::uint32_t id, std::uint32_t size, const std::wstring& name, std::uint32_t flags,
                       std::uint32_t language, std::int32_t refCount, std::initializer_list<std::uint32_t> languages = {}) {
  return Record(Byte(2) + Le32(id) + Le32(size) + Name(name) + Le32(flags) + Le32(language) +
                Le32(std::uint32_t(refCount)) + Le32(std::uint32_t(languages.size())) + Keys(languages));
}
// Magic, version, owner (versions 5 and 6), key count, keys.
inline std::string Head(std::uint32_t version, std::int32_t owner, std::initializer_list<std::uint32_t> keys) {
  std::string s = "DCCT" + Le32(version);
  // Below version 5 the owner is left out and the argument has no effect.
  if (version >= 5) s += Le32(std::uint32_t(owner));
  return s + Le32(std::uint32_t(keys.size())) + Keys(keys);
}

// The two top bits keep the kinds apart, so one id can serve for each: id 5 is 0x80000005 as a
// document, 0x40000005 as a preview and plain 5 as a graphic.
constexpr std::uint32_t kDoc = 0x80000000;
constexpr std::uint32_t kPrv = 0x40000000;

// --- Files -------------------------------------------------------------------

inline void PutFile(const std::string& path, const std::string& data) {
  CreatePathForFile(path);
  // An existing file may be a read-only copy, which could not be opened for writing; for a new
  // file the call has no effect.
  chmod(path.c_str(), 0644);
  // The unnamed stream is closed at the end of this statement, so a time set afterwards is not
  // changed by a late write.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
}
inline std::string GetFile(const std::string& path) {
  // A missing file reads as an empty string, the same as an empty one.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}
inline unsigned uMode(const std::string& path) {
  struct stat st {};
  // 0 stands for a missing file, so a check for a certain mode also proves that the file exists.
  return stat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0;
}
inline std::string U8(const std::wstring& text) { return sUtf16ToUtf8(text); }
// The keys of the entries, in key order.
inline std::vector<DWORD> vEntryKeys(const CLocalCache& cache) {
  std::vector<DWORD> keys;
  for (const auto& [key, entry] : cache.rmapGetEntries()) keys.push_back(key);
  return keys;
}
// Whether one of the texts holds the part.
inline bool oMentions(const std::vector<std::wstring>& texts, const std::wstring& part) {
  for (const std::wstring& text : texts)
    if (text.find(part) != text.npos) return true;
  return false;
}

// A temporary root with the cache of project "P" in it; the session user is 7.
class CTempCache {
 public:
  CTempCache() {
    // mkdtemp replaces the six X in place, so it needs a string that can be written to.
    std::string pattern = sUtf16ToUtf8(sGetTempPathW()) + "/zeran-cache-test-XXXXXX";
    msRoot = mkdtemp(pattern.data());
    // mkdtemp gives access to the owner alone; a test that goes on as another user has to get in.
    chmod(msRoot.c_str(), 0755);
    // The session is global and the destructor resets it, so two of these must not live at the
    // same time.
    gSession.miUserId = 7;
    gSession.miLanguage = 2;
    gUserRights = SUserRights{false, false, 6, 6, 6, 6};
    mCache.SetRootPath(sUtf8ToUtf16(msRoot));
    mCache.SetProjectName(L"P");
  }
  ~CTempCache() {
    // Deletes whatever the test left, so folders made read-only have to be writable again by now.
    DeletePathComplete(msRoot, false);
    gSession = SSessionContext{};
    gUserRights = SUserRights{};
  }
  // A copy would delete the same folder a second time.
  CTempCache(const CTempCache&) = delete;
  CTempCache& operator=(const CTempCache&) = delete;

  CLocalCache& Cache() { return mCache; }
  // Path below the cache folder.
  std::string Path(const std::string& below) const { return msRoot + "/P/" + below; }
  const std::string& rsRoot() const { return msRoot; }
  std::string Index() const { return Path("Cache.dat"); }
  // Has to come before oLoad, which reads this file.
  void PutIndex(const std::string& bytes) const { PutFile(Index(), bytes); }

 private:
  std::string msRoot;
  CLocalCache mCache;
};

// Records the texts of the message boxes shown while it lives.
class CBoxRecorder {
 public:
  // Installing the recorder returns the function in place before, which the destructor puts back.
  CBoxRecorder() : mPrevious(SetMessageBoxFunction(&Record)) {
    // The texts are shared by all recorders, so those of an earlier test have to go.
    rvTexts().clear();
    // The tests compare English texts. This setting is not taken back when the recorder ends.
    SetUserLanguage(eLangEnglish, false);
  }
  ~CBoxRecorder() { SetMessageBoxFunction(mPrevious); }
  CBoxRecorder(const CBoxRecorder&) = delete;
  CBoxRecorder& operator=(const CBoxRecorder&) = delete;
  const std::vector<std::wstring>& rvGetTexts() const { return rvTexts(); }

 private:
  // The message box function is a plain pointer without an object, so the texts live in a static
  // that Record can reach.
  static std::vector<std::wstring>& rvTexts() {
    static std::vector<std::wstring> texts;
    return texts;
  }
  static int Record(const wchar_t* text, const wchar_t*, UINT, LANGID) {
    // A null text is kept as an empty one, so that the box still counts.
    rvTexts().push_back(text ? text : L"");
    return 1;
  }
  PFN_MessageBoxExW mPrevious;
};

}  // namespace cache_test
