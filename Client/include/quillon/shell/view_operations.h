// What the main view's command handlers call outside the shell: the targets
// of a command (active list, TOC editor, folder tree), the save question of
// the TOC editor, the handlers of the rows (command_handlers.h), and the
// windows and refreshes the view's own steps take. The client's own set
// calls the classes; the tests put a recorder in its place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quillon/base/commands.h"
#include "quillon/shell/command_handler_call.h"
#include "win/types.h"

// What a command can act on at the moment it runs.
struct SViewTargets {
  int miListKind = -1;  // kind of the active list, -1 when no list is active
  bool mbMainDocuments = false;  // the active list is the documents pane's
  bool mbMainGraphics = false;   // the active list is the graphics pane's
  bool mbMayDelete = false;  // command-enable flag 2 of the view
  bool mbTocFocused = false;  // the TOC editor has the keyboard focus
  bool mbFolderTree = false;  // a folder tree is active
  bool mbTocPaneVisible = false;
  int miActiveToc = 0;  // the TOC editor's active TOC, 0 for none
  std::wstring msTocName;
};

// The bulk-import dialog's answer.
struct SBulkImportChoice {
  std::wstring msExcel, msDocuments, msGraphics;
  bool mbDocumentLanguage = false;  // the document-language switch
  bool mbExcel = false;             // import by the Excel list
};

class IViewOperations {
 public:
  virtual ~IViewOperations() = default;
  virtual SViewTargets Targets() = 0;
  // The TOC editor saves or discards its changes; false on Cancel.
  virtual bool oSaveQuestion() = 0;
  // The lists, the folder trees, the note and the TOC read again.
  virtual void RefreshViews() = 0;
  // The main lists filled again.
  virtual void RefillLists() = 0;
  // The bulk import of documents or graphics by the Excel list or by the
  // folders the view holds.
  virtual void StartBulkImport(bool excel, bool documents) = 0;
  // The import of single documents or graphics.
  virtual void ImportFiles(bool documents) = 0;
  // The settings dialog; false unless OK.
  virtual bool oSettingsDialog() = 0;
  // Releases the vanished check-outs of the project and clears the cache.
  virtual void ClearCache(std::int32_t projectId) = 0;
  // Runs the handler of a command's row for its place (command_handlers.h).
  virtual void RunHandler(eHandlerPlace place, const FnCommandHandler& handler, const SCommandCall& call) = 0;
  // The delete question for documents or graphics: -1 Cancel, 0 delete, 1 deactivate.
  virtual int iAskDelete(bool documents) = 0;
  // A file dialog with the title and filter message; false unless OK.
  virtual bool oChooseFile(bool save, DWORD titleId, DWORD filterId, const wchar_t* defaultExtension,
                           std::wstring& path) = 0;
  // Starts a program by its argument vector, not waiting for it.
  virtual void StartProgram(const std::vector<std::wstring>& arguments) = 0;
  // The workflow editor over the text: false when it could not load it or
  // did not end with OK; else the edited text.
  virtual bool oEditWorkflow(std::wstring& xpdl) = 0;
  // The bulk-import dialog preset with the paths; false unless OK.
  virtual bool oBulkImportDialog(SBulkImportChoice& choice) = 0;
  // The OK box after a language switch (with its don't-show-again box).
  virtual void ShowLanguageChanged(const std::wstring& text) = 0;
  // The project selection dialog preset with the open project.
  virtual bool oChooseProject(std::int32_t presetId, std::wstring& name, std::uint32_t& projectId) = 0;
  // The project at a position of the recent-projects list; false without a name.
  virtual bool oRecentProject(DWORD position, std::wstring& name, std::uint32_t& projectId) = 0;
  // Reads the DMRL workbook and shows the DMRL import dialog when it could.
  virtual void ReadDmrl(const std::wstring& path) = 0;
};

// The installed set; SetViewOperations(nullptr) brings back the client's own.
IViewOperations& rGetViewOperations();
void SetViewOperations(IViewOperations* operations);

// The caption of the versions list again; the references list refreshes itself.
void RefreshVersionsAndReferences();

// "description|pattern||" (the stored filter form) as Qt's "description (pattern)".
std::wstring sQtFileFilter(const std::wstring& filter);
