// The "Metadata" page of the project administration: the project's metadata
// definitions of documents or graphics (a toggle switches the set), one
// column per project language, the predefined first two rows kept on top;
// edited in the definition dialog and stored as one change list per set.
#pragma once

#include <array>

#include "fenestra/buttons.h"
#include "fenestra/dialogs.h"
#include "fenestra/list_view.h"
#include "fenestra/lists.h"
#include "quillon/admin/meta_defs.h"
#include "quillon/admin/proj_admin_protocol.h"

class CDlgProjAdminMeta : public CDialogEmbedded, public IProjAdminPage {
  Q_OBJECT
 public:
  explicit CDlgProjAdminMeta(CProjAdminProtocol& dialog);
  ~CDlgProjAdminMeta() override;

  void Load(int projectId, bool readOnly) override;
  void Save() override;
  bool oModified() const override { return moModified[0] || moModified[1]; }
  void ClearModified() override { moModified = {false, false}; }

  // The duplicate tests of the definition dialog, over the shown set.
  bool oNameExists(int id, const std::wstring& rule) const { return rCopy().oNameExists(id, rule); }
  bool oValueExists(int id, int slot, const std::wstring& name) const { return rCopy().oValueExists(id, slot, name); }

  void SetGraphics(bool graphics);
  void OnNew();
  void OnEdit();
  void OnDelete();
  CMetaDefWorkingCopy& rCopy() { return mCopies[static_cast<std::size_t>(miSet)]; }
  const CMetaDefWorkingCopy& rCopy() const { return mCopies[static_cast<std::size_t>(miSet)]; }
  void MarkModified() override { Changed(); }
  CSortListCtrl& rGetList() { return mList; }
  int iLanguageCount() const { return miLanguages; }
  QPushButton* pNewButton() const { return mpNew; }
  QPushButton* pEditButton() const { return mpEdit; }
  QPushButton* pDeleteButton() const { return mpDelete; }
  QPushButton* pSetButton() const { return mpSet; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();
  // The definition dialog on the entry; true on OK.
  bool EditDefinition(SMetaDefEntry& entry) const;
  void UpdateButtons();
  int iSelectedId() const;
  void Changed();

  CProjAdminProtocol& mrDialog;
  CSortListCtrl mList;
  CSortListView* mpView = nullptr;
  CMFCButtonEx* mpNew = nullptr;
  CMFCButtonEx* mpSet = nullptr;
  CMFCButtonVX* mpEdit = nullptr;
  CMFCButtonVX* mpDelete = nullptr;
  std::array<CMetaDefWorkingCopy, 2> mCopies;  // documents, graphics
  std::array<bool, 2> moModified{};
  int miSet = 0;
  int miLanguages = 0;
  int miProjectId = 0;
  bool moReadOnly = true;
};
