// Zip archive reader: listing, lookup, entry information and extraction.
//
// Names and paths are narrow (Latin-1) strings; "\" and "/" both separate
// path levels and become "/" only where a path meets the file system. No
// operation throws; failures are reported by the result.
#pragma once

#include <string>

#include "win/types.h"

// Information of one archive entry, zeroed before it is filled.
struct UZ_FileInfo {
  char szName[MAX_PATH + 1];  // entry name, umlauts mapped, every "/" turned into "\"
  char szComment[256];        // entry comment
  DWORD uVersion;             // version made by
  DWORD uVersionNeeded;       // version needed to extract
  DWORD uFlags;               // general purpose flags; bit 0 = encrypted
  DWORD uMethod;              // compression method
  DWORD uDosDateTime;         // DOS date (high 16 bits) and time (low 16 bits), local time
  DWORD uCrc;
  DWORD uCompressedSize;
  DWORD uUncompressedSize;
  DWORD uInternalAttr;
  DWORD uExternalAttr;
  bool oFolder;  // folder attribute (16) set in the external attributes
};

// Called before each entry of UnzipTo with (running number from 1, total, name).
using PFN_UnzipProgress = void (*)(DWORD done, DWORD total, const char* name);
// Returns false to skip the entry of that name.
using PFN_UnzipFilter = bool (*)(const char* name);

// Reads one archive at a time. Used by one thread at a time; not copyable.
class CUnzipper {
 public:
  // Opens zip when it is not null.
  explicit CUnzipper(const char* zip = nullptr);
  virtual ~CUnzipper();
  CUnzipper(const CUnzipper&) = delete;
  CUnzipper& operator=(const CUnzipper&) = delete;

  // Closes any open archive, then opens zip; the output folder becomes the
  // archive path without extension. True when open; the first entry is current.
  bool OpenZip(const char* zip);
  // True when an open archive closed without error; clears the output folder.
  bool CloseZip();

  // Number of entries, 0 without an archive.
  int GetFileCount();
  // Information of the current entry; false without an archive, on a read
  // error, or for a name longer than 260 bytes or sizes beyond 32 bits.
  bool GetFileInfo(UZ_FileInfo& info) const;

  // Entry by position (from 0) in archive order.
  bool GotoFile(int index);
  // Entry by stored name without regard to case; with bIgnorePath also the
  // first entry whose last name component equals name.
  bool GotoFile(const char* name, bool bIgnorePath);
  // First or next entry; with a non-empty ext (no dot) only entries of that
  // extension, compared without regard to case.
  bool GotoFirstFile(const char* ext = nullptr);
  bool GotoNextFile(const char* ext = nullptr);

  // szName of the current entry, "" when there is none.
  std::string sGetCurrentFileName() const;
  // Base name of the open archive.
  std::string sGetZipFileName() const { return msZipName; }

  // False when folder exists and is no folder or is longer than 260
  // characters; else stores it and creates it.
  bool SetOutputFolder(const char* folder);
  void SetPassword(const char* password);
  void OverwriteExisting(bool overwrite) { moOverwrite = overwrite; }
  void SetProgressCallback(PFN_UnzipProgress callback) { mpfnProgress = callback; }
  void SetUnzipFilter(PFN_UnzipFilter filter) { mpfnFilter = filter; }

  // Extracts the current entry into folder (null: the output folder). An
  // existing target is replaced only after the entry was read and its CRC
  // checked; names that are absolute or climb out with ".." are refused.
  bool UnzipFile(const char* folder = nullptr, bool bIgnorePath = false, const char* password = nullptr);
  // Extracts every entry in archive order; stops at the first one that fails.
  bool UnzipTo(const char* folder, bool bIgnorePath = false, const char* password = nullptr);
  // UnzipTo with the output folder and the stored password.
  bool Unzip(bool bIgnorePath = false);
  // Opens zip and extracts it into folder without password.
  static bool Unzip(const char* zip, const char* folder, bool bIgnorePath = false);

 protected:
  // Makes sure the folder exists, creating missing levels.
  static bool CreateFolder(const char* path);
  // CreateFolder of the part before the last separator; false without one.
  static bool CreateFilePath(const char* path);
  // Maps the DOS code page 437 umlauts and sharp s of an entry name, in
  // place, to their Latin-1 bytes; true when any byte changed.
  static bool FixZipFileNameUmlaute(char* name);
  // Sets the file's last-write time to the local DOS date and time.
  static bool SetFileModTime(const char* path, DWORD dosDateTime);

 private:
  bool oUnzipFileTo(const std::string& target, const UZ_FileInfo& info, const char* password);

  PFN_UnzipProgress mpfnProgress = nullptr;
  PFN_UnzipFilter mpfnFilter = nullptr;
  bool moOverwrite = true;
  void* mpArchive = nullptr;
  std::string msZipName;
  std::string msOutputFolder;
  std::string msPassword;
};
