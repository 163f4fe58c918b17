// Bulk import: local files into the open project as new documents or
// graphics, from a folder, a list of names, the file dialog, a file made for
// a new ICN graphic, or the rows of an Excel table that names the files and
// gives their metadata values. Each file goes through iCheckInFile; the
// workers decide which files, in which order and with which request, and
// what the target list selects afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fundel/threads.h"

class IDocActionList;
class QWidget;

// The main frame's documents and graphics lists that imports land in; the
// frame sets them when it builds its lists (null: none).
void SetImportTargetLists(IDocActionList* documents, IDocActionList* graphics);
IDocActionList* pGetImportTargetList(bool documents);

class CThreadImportFiles final : public IRunnable {
 public:
  explicit CThreadImportFiles(bool documents);
  // Imports the names in order, then deletes the object.
  DWORD uRun() override;

  bool mbDocuments;
  IDocActionList* mpTargetList;
  std::wstring msSourceFolder;
  // Where the import of a document looks for the graphics it references.
  std::wstring msGraphicsFolder;
  // Relative to the source folder, in import order.
  std::vector<std::wstring> mvFileNames;
  bool mbDeleteSource = false;
  // Or-ed into the file record of every file (0 or 0x180).
  std::int32_t miImportFlags = 0;
  // No confirmation, the progress window neither opened nor closed.
  bool mbQuiet = false;
};

class CThreadImportExcel final : public IRunnable {
 public:
  // 0; 1 when the metadata fields cannot be read. Deletes the object.
  DWORD uRun() override;

  std::wstring msImportFolder;
  std::wstring msGraphicsFolder;
  std::wstring msTablePath;
  bool mbDocuments = true;
  IDocActionList* mpTargetList = nullptr;
};

// Every file of a folder (or of a wildcard name); the bulk-import command
// and the DMRL import.
void StartImportFolders(bool documents, const std::wstring& documentsFolder, const std::wstring& graphicsFolder,
                        QWidget* owner, std::int32_t importFlags);
// The listed files, run in the calling thread: dropped files (asking) and
// the data imports (quiet).
void StartImportFileList(bool documents, const std::wstring& sourceFolder, const std::vector<std::wstring>& names,
                         bool quiet, const std::wstring& graphicsFolder = std::wstring());
// The files chosen in the import command's file dialog; true when a worker
// was started.
bool ImportFiles(bool documents);
// One graphic file made for a new ICN graphic; the file is deleted after
// its import.
void ImportNewGraphicFile(const std::wstring& sourceFolder, const std::wstring& fileName);
// The bulk-import command with an Excel table.
void StartImportExcel(bool documents, const std::wstring& tablePath, const std::wstring& documentsFolder,
                      const std::wstring& graphicsFolder);
