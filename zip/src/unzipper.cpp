// Opening an archive, walking and looking up its entries.
#include "packrat/unzipper.h"

#include <unzip.h>

#include <cstring>

#include "buffered_read.h"
#include "native_path.h"
#include "win/utf8.h"

using namespace packrat;

namespace {
// Opens a zip archive through minizip and moves its current-entry cursor by index, name or
// extension. The untyped handle mpArchive is shared by the methods, and null in it means closed,
// which the lookups check first. A successful lookup leaves the cursor on the entry it found, and
// GetFileInfo turns that entry's raw record into fixed-size fields with a narrow, backslashed
// name. A later call that moves the cursor changes what GetFileInfo and the extraction methods
// work on.
unzFile Archive(void* handle) { return static_cast<unzFile>(handle); }

bool oExtensionMatches(const UZ_FileInfo& info, const char* ext) {
  return oEqualNoCase(svExtension(info.szName), ext);
}
}  // namespace

CUnzipper::CUnzipper(const char* zip) {
  if (zip != nullptr) OpenZip(zip);
}

CUnzipper::~CUnzipper() { CloseZip(); }

// The archive open before is closed first, so a failed open leaves none open. For an absolute path
// C:\data\a.b.zip the name is cut at its last dot, giving the zip name a.b and the default output
// folder C:\data\a.b.
bool CUnzipper::OpenZip(const char* zip) {
  CloseZip();
  if (zip == nullptr || *zip == '\0') return false;
  std::string absolute = sMakeAbsolute(zip);
  if (absolute.empty()) return false;
  zlib_filefunc64_def access = BufferedReadAccess();
  mpArchive = unzOpen2_64(sToFsPath(absolute).c_str(), &access);
  if (mpArchive == nullptr) return false;
  std::string_view name = svLastComponent(absolute);
  std::size_t dot = name.rfind('.');
  msZipName = std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
  msOutputFolder = std::string(svParent(absolute)) + '\\' + msZipName;
  return true;
}

bool CUnzipper::CloseZip() {
  msOutputFolder.clear();
  if (mpArchive == nullptr) return false;
  unzCloseCurrentFile(Archive(mpArchive));
  bool closed = unzClose(Archive(mpArchive)) == UNZ_OK;
  mpArchive = nullptr;
  return closed;
}

// Zero stands for no archive, a failed read and a count that does not fit an int alike; UnzipTo
// takes it as a failure.
int CUnzipper::GetFileCount() {
  if (mpArchive == nullptr) return 0;
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(Archive(mpArchive), &global) != UNZ_OK) return 0;
  return global.number_entry > 0x7FFFFFFF ? 0 : static_cast<int>(global.number_entry);
}

bool CUnzipper::GetFileInfo(UZ_FileInfo& info) const {
  std::memset(&info, 0, sizeof info);
  if (mpArchive == nullptr) return false;
  unz_file_info64 raw{};
  char name[MAX_PATH + 1] = {};
  // One byte longer than the field, and the last byte kept is set to zero below, so a long comment
  // is cut instead of failing the entry.
  char comment[sizeof info.szComment + 1] = {};
  if (unzGetCurrentFileInfo64(Archive(mpArchive), &raw, name, sizeof name, nullptr, 0, comment, sizeof comment) != UNZ_OK)
    return false;
  // A name that does not fit would be cut; sizes beyond 32 bits need Zip64.
  if (raw.size_filename > MAX_PATH || raw.compressed_size > 0xFFFFFFFFu || raw.uncompressed_size > 0xFFFFFFFFu)
    return false;
  comment[sizeof info.szComment - 1] = '\0';
  std::memcpy(info.szComment, comment, sizeof info.szComment);
  info.uVersion = static_cast<DWORD>(raw.version);
  info.uVersionNeeded = static_cast<DWORD>(raw.version_needed);
  info.uFlags = static_cast<DWORD>(raw.flag);
  info.uMethod = static_cast<DWORD>(raw.compression_method);
  info.uDosDateTime = static_cast<DWORD>(raw.dosDate);
  info.uCrc = static_cast<DWORD>(raw.crc);
  info.uCompressedSize = static_cast<DWORD>(raw.compressed_size);
  info.uUncompressedSize = static_cast<DWORD>(raw.uncompressed_size);
  info.uInternalAttr = static_cast<DWORD>(raw.internal_fa);
  info.uExternalAttr = static_cast<DWORD>(raw.external_fa);

  if (raw.flag & 0x800) {
    // Name stored as UTF-8: narrow names are Latin-1.
    std::string narrow = sUtf8ToLatin1(name);
    if (narrow.size() > MAX_PATH) return false;
    std::memcpy(info.szName, narrow.c_str(), narrow.size() + 1);
  } else {
    std::memcpy(info.szName, name, sizeof info.szName);
    // Without the flag the name is taken as DOS code page bytes, so 0x81 becomes 0xFC here. A
    // UTF-8 name must not take this way: its Latin-1 0xE1 would turn into a sharp s.
    FixZipFileNameUmlaute(info.szName);
  }
  for (char* p = info.szName; *p != '\0'; ++p) {
    if (*p == '/') *p = '\\';
  }
  info.oFolder = (info.uExternalAttr & 0x10) != 0;
  return true;
}

// Minizip is walked entry by entry from the first, so index 3 costs three steps and a loop over
// all indexes grows with the square of the count.
bool CUnzipper::GotoFile(int index) {
  if (mpArchive == nullptr || index < 0 || index >= GetFileCount()) return false;
  if (unzGoToFirstFile(Archive(mpArchive)) != UNZ_OK) return false;
  for (int i = 0; i < index; ++i) {
    if (unzGoToNextFile(Archive(mpArchive)) != UNZ_OK) return false;
  }
  return true;
}

bool CUnzipper::GotoFile(const char* name, bool bIgnorePath) {
  if (mpArchive == nullptr || name == nullptr) return false;
  // Case flag 2: compare without regard to case.
  if (unzLocateFile(Archive(mpArchive), name, 2) == UNZ_OK) return true;
  // The locate call above compared the names as stored, path included; the walk below compares the
  // last component of the converted name, and the first match wins.
  if (!bIgnorePath) return false;
  if (unzGoToFirstFile(Archive(mpArchive)) != UNZ_OK) return false;
  do {
    UZ_FileInfo info;
    if (GetFileInfo(info) && oEqualNoCase(svLastComponent(info.szName), name)) return true;
  } while (unzGoToNextFile(Archive(mpArchive)) == UNZ_OK);
  return false;
}

bool CUnzipper::GotoFirstFile(const char* ext) {
  if (mpArchive == nullptr || unzGoToFirstFile(Archive(mpArchive)) != UNZ_OK) return false;
  if (ext == nullptr || *ext == '\0') return true;
  UZ_FileInfo info;
  if (GetFileInfo(info) && oExtensionMatches(info, ext)) return true;
  return GotoNextFile(ext);
}

// Steps before it tests, so repeated calls after GotoFirstFile visit further matches and do not
// stay on the current one.
bool CUnzipper::GotoNextFile(const char* ext) {
  if (mpArchive == nullptr) return false;
  while (unzGoToNextFile(Archive(mpArchive)) == UNZ_OK) {
    if (ext == nullptr || *ext == '\0') return true;
    UZ_FileInfo info;
    if (GetFileInfo(info) && oExtensionMatches(info, ext)) return true;
  }
  return false;
}

std::string CUnzipper::sGetCurrentFileName() const {
  UZ_FileInfo info;
  return GetFileInfo(info) ? std::string(info.szName) : std::string();
}

void CUnzipper::SetPassword(const char* password) { msPassword = password != nullptr ? password : ""; }

bool CUnzipper::FixZipFileNameUmlaute(char* name) {
  if (name == nullptr) return false;
  bool changed = false;
  for (unsigned char* p = reinterpret_cast<unsigned char*>(name); *p != 0; ++p) {
    unsigned char mapped = *p;
    switch (*p) {
      case 0x81: mapped = 0xFC; break;  // u umlaut
      case 0x84: mapped = 0xE4; break;  // a umlaut
      case 0x8E: mapped = 0xC4; break;  // A umlaut
      case 0x94: mapped = 0xF6; break;  // o umlaut
      case 0x99: mapped = 0xD6; break;  // O umlaut
      case 0x9A: mapped = 0xDC; break;  // U umlaut
      case 0xE1: mapped = 0xDF; break;  // sharp s
      default: break;
    }
    if (mapped != *p) {
      *p = mapped;
      changed = true;
    }
  }
  return changed;
}
