// Drag and drop of the document lists. Out of a list: the marked rows as a
// marker of the client's private type, the row text as text/plain and the
// exported files as text/uri-list, exported only once the drop happened.
// Into a list: local files dropped on the documents or graphics list are
// checked and handed to the bulk import.
#pragma once

#include <QByteArray>
#include <QMimeData>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fenestra/list_view.h"
#include "win/types.h"

class CDocumListCtrl;
class CFilterListCtrlEx;

// The private type of rows dragged out of a document list, and the format
// name its one-byte payload 0 stands for.
inline constexpr const char* kDocListMime = "application/x-zeran-doclist";
inline constexpr const char* kDocListFormatName = "{40A85CE2-7AB0-49f7-A7E3-DC945BCE6625}";

// The local paths of a uri list (comment lines skipped); false when it names
// nothing or anything but a local file URL.
bool oLocalPathsFromUriList(const std::string& uriList, std::vector<std::wstring>& paths);

// The drop worker's checks of the dropped paths: no folder, no link, all
// from one folder; the paths become bare names in that folder.
struct SDroppedFiles {
  DWORD muMessage = 0;   // the refusal to show; 0 with false: refused silently
  std::wstring msParam;  // %1 of the refusal
  std::wstring msFolder;
  std::vector<std::wstring> mvNames;
};
bool oCheckDroppedPaths(const std::vector<std::wstring>& paths, const std::function<bool(const std::wstring&)>& isFolder,
                        SDroppedFiles& result);

// The DROPFILES block of the paths for the clipboard provider (wide names,
// each ended by NUL, one more NUL at the end); empty for no paths.
QByteArray hCreateDropFiles(const std::vector<std::wstring>& paths);

// The private folder of the current drag below the user's runtime folder
// (mode 0700); the previous one goes when the next drag starts and at exit.
std::wstring sNewDragFolder();
void RemoveDragFolder();

// The data of one drag. The uri list is empty until SetDropPending (the
// drop happened); the first request then exports, later ones get the same
// paths. Only bare names inside the drag folder are handed out.
class CDocListMimeData : public QMimeData {
  Q_OBJECT
 public:
  using FnExport = std::function<void(const std::wstring& folder, std::vector<std::wstring>& paths)>;
  CDocListMimeData(const std::wstring& rowText, const std::wstring& folder, FnExport exporter);
  void SetDropPending() { mbRenderPending = true; }
  bool hasFormat(const QString& mimeType) const override;
  QStringList formats() const override;
  int iGetExportCount() const { return miExports; }
  const std::wstring& rsGetFolder() const { return msFolder; }

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

 private:
  std::wstring msRowText;
  std::wstring msFolder;
  FnExport mfnExport;
  mutable std::vector<std::wstring> mvPaths;
  mutable bool mbRenderPending = false;
  mutable int miExports = 0;
};

// The drop target of a list window: files only onto the documents and the
// graphics list, never rows of a list, nothing in a label view.
class CDocumDropTarget : public QObject {
  Q_OBJECT
 public:
  bool oRegister(CDocumListCtrl* list);
  void Revoke();
  bool oIsRegistered() const { return mbRegistered; }
  bool oAcceptsFiles() const { return mbAcceptsFiles; }
  // The effect a drag over the list gets.
  Qt::DropAction eDragEffect(const QMimeData* data) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CDocumListCtrl* mpOwner = nullptr;
  bool mbRegistered = false;
  bool mbAcceptsFiles = false;
};

// Checks the dropped paths and starts the import (on a worker thread).
class CThreadDocListDnD {
 public:
  using FnImport = std::function<void(bool documents, const std::wstring& folder, const std::vector<std::wstring>& names)>;
  CThreadDocListDnD(std::vector<std::wstring> paths, const CDocumListCtrl& target);
  unsigned uRun();
  // Where the import goes (tests; empty: the client's bulk import).
  static void SetImportFunction(FnImport import);
  // How the worker is started (tests; empty: a thread of the pool).
  static void SetStarter(std::function<void(std::unique_ptr<CThreadDocListDnD>)> starter);
  static void Start(std::unique_ptr<CThreadDocListDnD> worker);

 private:
  std::vector<std::wstring> mvPaths;
  int miKind;
  bool mbDocuments;
};

// The view of a document list: a drag out of it runs the list's drag.
class CDocumListView : public CSortListView {
 public:
  CDocumListView(CFilterListCtrlEx& list, QWidget* parent);

 protected:
  void startDrag(Qt::DropActions supportedActions) override;

 private:
  CFilterListCtrlEx& mrList;
};
