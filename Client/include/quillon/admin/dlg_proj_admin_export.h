// The "Export" page of the project administration: the prefix and suffix
// that exported file names get, for documents and for graphics apart, made
// of literals, the built-in placeholders and the project's metadata fields;
// and the preview of one such name.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "fenestra/buttons.h"
#include "fenestra/combos.h"
#include "fenestra/dialogs.h"
#include "fenestra/richlog.h"
#include "quillon/admin/export_defs.h"
#include "quillon/admin/proj_admin_protocol.h"

class QComboBox;

class CDlgProjAdminExportPreview : public CDialogVX {
  Q_OBJECT
 public:
  CDlgProjAdminExportPreview(bool documents, const std::wstring& prefix, const std::wstring& suffix);
  CRichEditCtrlEx* pGetView() const { return mpView; }

 private:
  CRichEditCtrlEx* mpView = nullptr;
};

class CDlgProjAdminExport : public CDialogEmbedded, public IProjAdminPage {
  Q_OBJECT
 public:
  enum eSide { kPrefix = 0, kSuffix = 1 };

  explicit CDlgProjAdminExport(CProjAdminProtocol& dialog);

  void Load(int projectId, bool readOnly) override;
  void Save() override;
  bool oModified() const override { return moModified[0] || moModified[1]; }
  bool oKindModified(bool documents) const { return moModified[documents ? 0 : 1]; }
  void ClearModified() override { moModified = {false, false}; }

  // Graphics (true) or documents.
  void SetGraphics(bool graphics);
  // Adds the combo's chosen placeholder, else its text as a literal.
  bool oAdd(eSide side);
  void Remove(eSide side);
  void Move(eSide side, bool down);
  // The texts the preview shows: prefix and suffix of the shown kind.
  std::wstring sPreviewPrefix() const { return sExportPreview(rRule().mPrefix); }
  std::wstring sPreviewSuffix() const { return sExportPreview(rRule().mSuffix); }
  void OnPreview();

  QComboBox* pCombo(eSide side) const { return mSides[side].mpCombo; }
  CListBoxEx* pList(eSide side) const { return mSides[side].mpList; }
  QPushButton* pAddButton(eSide side) const { return mSides[side].mpAdd; }
  QPushButton* pUpButton(eSide side) const { return mSides[side].mpUp; }
  QPushButton* pDownButton(eSide side) const { return mSides[side].mpDown; }
  QPushButton* pRemoveButton(eSide side) const { return mSides[side].mpRemove; }
  QPushButton* pKindButton() const { return mpKind; }
  QPushButton* pPreviewButton() const { return mpPreview; }

 private:
  struct SSide {
    QComboBox* mpCombo = nullptr;
    CListBoxEx* mpList = nullptr;
    CMFCButtonEx* mpAdd = nullptr;
    CMFCButtonVX* mpUp = nullptr;
    CMFCButtonVX* mpDown = nullptr;
    CMFCButtonVX* mpRemove = nullptr;
  };
  std::vector<SExportDefItem>& rItems(eSide side) { return side == kPrefix ? rRule().mPrefix : rRule().mSuffix; }
  SExportRule& rRule() { return mRules[static_cast<std::size_t>(miKind)]; }
  const SExportRule& rRule() const { return mRules[static_cast<std::size_t>(miKind)]; }
  void MakeSide(eSide side, class QGridLayout* layout, int row);
  bool oReadFields();
  void FillPlaceholders();
  void ShowItems();
  void UpdateButtons(eSide side);
  void ReadRule(int kind, const SExportDefList* list);
  void Changed();

  CProjAdminProtocol& mrDialog;
  std::array<SSide, 2> mSides;
  CMFCButtonEx* mpKind = nullptr;
  CMFCButtonEx* mpPreview = nullptr;
  int miKind = 0;  // 0 documents, 1 graphics
  std::array<std::vector<SExportField>, 2> mFields;
  std::array<SExportRule, 2> mRules;
  std::array<bool, 2> moModified{};
  std::wstring mBuiltIns[2];
  int miProjectId = 0;
  bool moReadOnly = true;
};
