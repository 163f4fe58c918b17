// The imports of the main view driven by a delivery file: a dispatch note
// (DDN), an Info Object (IO) or a publication module (PM) naming documents
// and graphics; the TOC import from an IO or PM; the notes and review-notes
// imports. The command logic asks IImportChoices for everything the user
// chooses and for the work of the document dialogs, the import worker and the
// TOC control, so that every path runs without a window.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

// The lists a dispatch note names (documents, graphics, publication modules).
struct SDdnLists {
  std::vector<std::wstring> mvDocuments;
  std::vector<std::wstring> mvGraphics;
  std::vector<std::wstring> mvModules;
};

// TOC kinds of an imported delivery file.
inline constexpr int kTocFromIo = 1;
inline constexpr int kTocFromPm = 2;

class IImportChoices {
 public:
  virtual ~IImportChoices() = default;
  // The open-file dialog (title and filter are message ids); false for Cancel.
  virtual bool oChooseFile(DWORD titleId, DWORD filterId, std::wstring& path) = 0;
  // The folder chooser (title and icon ids, help topic 59); false unless OK.
  virtual bool oChooseFolder(DWORD titleId, const std::wstring& startFolder, DWORD iconId, std::wstring& folder) = 0;
  // Message 50490 with %1 by OK and Cancel; true for OK.
  virtual bool oConfirm(const std::wstring& param) = 0;
  // The dispatch-note dialog: text is a path (schema) or XML text; false unless OK.
  virtual bool oReadDdn(bool schema, const std::wstring& text, const std::wstring& folder, SDdnLists& lists) = 0;
  // The IO and PM dialogs: the data module codes of the file; false unless OK.
  virtual bool oReadInfoObject(const std::wstring& path, std::vector<std::wstring>& codes) = 0;
  virtual bool oReadPubModule(const std::wstring& path, std::vector<std::wstring>& codes) = 0;
  // The file import worker, silent; returns when the import has run.
  virtual void ImportFileList(bool documents, const std::wstring& folder, const std::vector<std::wstring>& names,
                              const std::wstring& secondFolder) = 0;
  // The TOC control: a delivery file becomes a new TOC (after the data import),
  // or the TOC import with its own questions.
  virtual void ImportTocFile(const std::wstring& path, int tocKind) = 0;
  virtual void ImportToc(int tocKind, const std::wstring& path) = 0;
  // The folders that the main documents and graphics lists show.
  virtual std::wstring sDocumentListFolder() = 0;
  virtual std::wstring sGraphicListFolder() = 0;
  // The note pane and the main lists (filters and marks kept).
  virtual void ClearNotes() = 0;
  virtual void RefillLists() = 0;
};

// The client's own: file dialogs, folder choosers and boxes; the document
// dialogs, the import worker, the TOC control, the note pane and the lists are
// named steps until they are built.
IImportChoices& rGetClientImportChoices();

void ImportWithDdn(IImportChoices& choices = rGetClientImportChoices());
void ImportWithInfoObject(IImportChoices& choices = rGetClientImportChoices());
void ImportWithPubModule(IImportChoices& choices = rGetClientImportChoices());
void ImportTocWithIoPm(IImportChoices& choices = rGetClientImportChoices());

// A data module code that may be searched: letters, digits, "-" and "_" only.
bool oIsSearchableCode(const std::wstring& code);
// The names in the folder (not below it) that contain the code, letter case ignored.
std::vector<std::wstring> vFindByCode(const std::wstring& folder, const std::wstring& code);
// A DDN file name that stays in its folder: not empty, no separator, no "..", not absolute.
bool oIsPlainFileName(const std::wstring& name);
