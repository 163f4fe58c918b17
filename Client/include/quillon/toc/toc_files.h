// TOC files: the export of a TOC to a TocStruct file written by the server
// and downloaded, and the import of a file uploaded to the server as a new
// TOC, a new language of a TOC or an overwrite. The dialogs come through
// ITocFileDialogs, so that the steps run without windows in tests.
#pragma once

#include <string>

#include "quillon/toc/toc_editor.h"

namespace quillon {

// The import kinds of the options dialog and the sources of a TOC file.
enum eTocImportKind : int { kImportNewToc = 0, kImportNewLanguage = 1, kImportOverwrite = 2 };
enum eTocImportSource : int { kSourceTocFile = 0, kSourceInfoObject = 1, kSourcePubModule = 2 };

class ITocFileDialogs {
 public:
  virtual ~ITocFileDialogs() = default;
  // The save-file dialog with the proposed name in the export folder.
  virtual bool oChooseExportPath(const std::wstring& proposedName, std::wstring& path) = 0;
  // The open-file dialog of a TOC file (title 37020, filter 50591).
  virtual bool oChooseImportPath(std::wstring& path) = 0;
  // The import options dialog: kind and whether the TOC is shown afterwards.
  virtual bool oChooseImportOptions(int& importKind, bool& show) = 0;
  // The Yes/No question 50117 of starting the workflow.
  virtual bool oAskStartWorkflow() = 0;
};

// The dialogs of the client (Qt).
ITocFileDialogs& rGetTocFileDialogs();

// Writes a TOC file (tocId 0: the active TOC); false when nothing was written.
bool oExportToc(CTocEditor& editor, ITocFileDialogs& dialogs, int tocId, const std::wstring& tocName);
// The import with the user's choices; a given path skips the file dialog and the head check.
bool oImportToc(CTocEditor& editor, ITocFileDialogs& dialogs, int sourceKind, const std::wstring& path);
// The import without dialogs: a new TOC, shown, the workflow started when the project has one.
bool oImportTocFile(CTocEditor& editor, const std::wstring& path, int sourceKind);
// The server's part of an import.
bool oImportOnServer(CTocEditor& editor, const std::wstring& path, int importKind, bool show, bool startWorkflow,
                     int sourceKind, bool showProgress);

}  // namespace quillon
