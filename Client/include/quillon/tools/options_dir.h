// The directories page of the settings dialog: the import folders, the
// cache, export and publication folders and the cache size, validated on OK;
// a moved cache is refused on a network or optical file system and while the
// old cache still holds data.
#pragma once

#include <functional>
#include <string>

#include "fenestra/dialogs.h"

class CEditDrop;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The page's values; the size as it was typed.
struct SDirValues {
  std::wstring msImportDoc, msImportImg, msCache, msExport, msPublish, msSizeCache;
};

// Where a folder would lie: a missing first path component, a local,
// network or optical file system.
enum class eDriveKind { kMissing, kLocal, kNetwork, kOptical };
// The kind of a file system type of statfs.
eDriveKind eDriveKindOfType(long fileSystemType);
// statfs of the nearest existing folder of the path: false when none.
using FnFileSystemType = std::function<bool(const std::wstring& folder, long& type)>;
bool oStatFileSystemType(const std::wstring& folder, long& type);
// The kind of the path's place; missing names the first path component
// when it does not exist.
eDriveKind eGetDriveKind(const std::wstring& path, std::wstring& missing,
                         const FnFileSystemType& fileSystemType = oStatFileSystemType);

// The first project folder below the old cache root (in name order) whose
// cache index holds an entry; empty when there is none.
std::wstring sFirstFilledProject(const std::wstring& oldRoot);

// The outcome of the page's validation: the message (0: valid) with its
// parameters, and whether the cache folder moved.
struct SDirVerdict {
  DWORD muMessage = 0;
  std::wstring msParam1, msParam2;
  bool mbCacheMoved = false;
  std::uint32_t muSizeCacheMb = 0;
};
// Trims the five paths (in place) and tests them in the page's order.
SDirVerdict ValidateDirs(SDirValues& values, const std::wstring& cacheAtStart,
                         const FnFileSystemType& fileSystemType = oStatFileSystemType);

// The publisher configuration of a moved cache: <cache>/__Publish/__WorkPublish/
// Publish.xml gets <cache>/__Publish/DTDs below Quirevo/Main/DTDCatalogue,
// written whole through a temporary file. A missing file or another layout
// is left alone (0); a file that cannot be read, parsed or written gives
// 39020 with the description, and the file stays as it was.
DWORD uAdaptPublishXml(const std::wstring& cacheRoot, std::wstring& description);
// The adaptation of a document's text; false when it has another layout.
// Throws CXmlError when the text does not parse.
bool oAdaptPublishText(const std::string& xml, const std::wstring& cacheRoot, std::string& adapted);

// What the page does beside its values.
class IDirPageActions {
 public:
  virtual ~IDirPageActions() = default;
  // The open project's cache size in MiB; 0 when no project is open.
  virtual std::uint64_t uCacheSizeMb() = 0;
  virtual void ClearCache() = 0;
  virtual void DeleteViewerPublications() = 0;
  virtual bool oViewerInstalled() = 0;
};
IDirPageActions& rGetClientDirPageActions();
// The client's cache clearing is the view's command; the shell puts it in
// place when the library loads (without it nothing is cleared).
using FnClearProjectCache = void (*)();
void SetClientCacheClearing(FnClearProjectCache clear);

class CPPOptionsDir : public CDialogEmbedded {
  Q_OBJECT
 public:
  // Reads the page's values once (also when it is never shown).
  using CDialogEmbedded::EnsureInitDialog;
  enum ePath { kImportDoc, kImportImg, kCache, kExport, kPublish, kPathCount };
  explicit CPPOptionsDir(std::uint32_t sizeCacheMb, IDirPageActions& actions = rGetClientDirPageActions(),
                         CWnd* parent = nullptr);

  // Trims and tests the values; shows the failure's message.
  bool oValidate(bool& cacheMoved);
  // Into the process-wide folders.
  void StoreDirs() const;
  std::uint32_t uStoreSizeCache() const { return mVerdict.muSizeCacheMb; }
  SDirValues Values() const;

  CEditDrop* pGetEdit(ePath path) const { return mpPaths[path]; }
  QLineEdit* pGetSize() const { return mpSize; }
  QPushButton* pGetClearCache() const { return mpClearCache; }
  // The injected statfs answer of the drive test (tests).
  void SetFileSystemType(FnFileSystemType type) { mfnFileSystemType = std::move(type); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  BOOL OnInitDialog() override;

 private:
  void ChooseFolder(ePath path);

  IDirPageActions& mrActions;
  std::uint32_t muSizeCacheMb;
  std::wstring msCacheAtStart;
  SDirVerdict mVerdict;
  FnFileSystemType mfnFileSystemType = oStatFileSystemType;
  CEditDrop* mpPaths[kPathCount] = {};
  QToolButton* mpBrowse[kPathCount] = {};
  QLineEdit* mpSize = nullptr;
  QPushButton* mpClearCache = nullptr;
  QLabel* mpViewerLabel = nullptr;
  QPushButton* mpClearPublications = nullptr;
};
