// The references pane: a document list (kind 3, id 1356) with a tool bar
// above it whose first seven buttons choose what the pane shows (the files
// related to the marked file by references, or one of three project-wide
// reports) and whose eighth switches "Show only latest files".
#pragma once

#include <QToolBar>

#include <cstdint>
#include <string>

#include "quillon/base/commands.h"
#include "quillon/list/doc_list_ctrl.h"
#include "rpcmain/records_basic.h"

// One mode of the pane: its command, tool tip, list kind and documents flag.
struct SReferenceMode {
  int miMode;
  std::uint32_t muCommand;
  const wchar_t* mpcTipEnglish;
  const wchar_t* mpcTipGerman;
  eDocListKind meKind;
  bool mbDocuments;
  bool mbOnlyLatestUsable;
};
// The mode of 1 to 7 (null outside), or of a command.
const SReferenceMode* pGetReferenceMode(int mode);
const SReferenceMode* pGetReferenceModeOfCommand(std::uint32_t command);
// The pane caption of a kind: the references prefix, a blank, the text with
// a blank for the file.
std::wstring sReferencesCaption(eDocListKind kind, bool documents);
// The update rules of commands 32776 to 32783.
bool oReferenceCommandEnabled(std::uint32_t command, const SUserRights& rights, std::int32_t options1,
                              bool onlyLatestEnabled);
bool oReferenceCommandChecked(std::uint32_t command, int mode, bool onlyLatest);

class CComboListCtrl;

class CComboListToolBar : public QToolBar {
  Q_OBJECT
 public:
  static constexpr std::uint32_t kOnlyLatest = uCommandId(eCommand::kRefsOnlyLatest);
  explicit CComboListToolBar(QWidget* parent = nullptr);
  // The ten positions of the pane's tool bar (called once after creation).
  void AddButtons(CComboListCtrl* list);
  // The document-to-document buttons only for S1000D projects.
  void UpdateButtons();
  // The enabled and pressed states of the buttons.
  void UpdateStates();
  // The tool tip of a button: 50758 for "only latest" while highlighted.
  bool OnUserToolTip(std::uint32_t command, std::wstring& text) const;
  QAction* pGetAction(std::uint32_t command) const;

 private:
  CComboListCtrl* mpList = nullptr;
  QAction* mpSeparatorBeforeDocs = nullptr;
};

class CComboListCtrl : public CDocumListCtrl {
  Q_OBJECT
 public:
  static constexpr int kControlId = 1356;
  bool oCreate(QWidget* parent, int controlId, eDocListKind kind);
  // A mode command (32776 to 32782) or "only latest" (32783).
  void OnCommand(std::uint32_t command);
  void RefreshView(bool refresh);
  void SetHighlight(bool on);
  virtual void RecalcLayout();

  CComboListToolBar* pGetToolBar() const { return mpToolBar; }
  int iGetMode() const { return miMode; }
  bool oIsOnlyLatest() const { return mbOnlyLatest; }
  bool oIsOnlyLatestEnabled() const { return mbOnlyLatestEnabled; }
  bool oIsHighlighted() const { return mbHighlight; }

 private:
  void ChooseMode(std::uint32_t command);
  void ApplyMode();
  void ToggleOnlyLatest();
  void FocusInner();

  CComboListToolBar* mpToolBar = nullptr;
  int miMode = 1;
  bool mbOnlyLatest = false;
  bool mbOnlyLatestEnabled = true;
  bool mbHighlight = false;
};

// The references pane's list of the main frame; null before it exists.
CComboListCtrl* pFrameReferences();
