// The settings dialogs of the publication instructions, one per kind: name,
// output switches and the kind's own texts (DTD or schema, public id, tags,
// header, extraction, FrameMaker templates) with their defaults and locks.
// The core holds the values and rules; the dialogs build their fields from
// the core's field table.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "quillon/toc/publish_worker.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace quillon {

// Instruction flags of the module tag's additional elements.
inline constexpr std::uint32_t kPubFlagIssNo = 0x100, kPubFlagDmTitle = 0x200, kPubFlagLanguage = 0x400,
                               kPubFlagIssDate = 0x800;

// One text field of a settings dialog.
struct SPubField {
  int miControl;
  int miSlot;  // 1 to 16
  std::wstring msLabel;
  bool mbMultiLine = false;
  int miLimit = 255;  // 0: no limit
};
// One check box: its control, its flag and its label.
struct SPubCheck {
  int miControl;
  std::uint32_t muFlag;
  const wchar_t* mpLabel;
};

class CPubSettingsCore {
 public:
  // tocMode matters to the DDN, s1000d to the FrameMaker book and the structure export.
  CPubSettingsCore(std::int32_t id, std::wstring name, std::int32_t kind, std::int32_t format, bool editRight,
                   bool tocMode, bool s1000d);

  const std::vector<SPubField>& rvFields() const { return mvFields; }
  const std::vector<SPubCheck>& rvChecks() const { return mvChecks; }
  // " - " captions with kind and format suffixes.
  std::wstring sCaption() const;
  bool oNameWritable() const { return mbEdit; }
  bool oFieldWritable(int slot) const;
  // For the current check states (the same-ICN box follows "Export graphics").
  bool oCheckEnabled(std::uint32_t flag) const;

  void LoadInstruction(const SPubInstruction& stored);
  // Fills the request; its texts point into this core.
  void StoreInstruction(SPubInstruction& request) const;
  // The kind's own OK test: 37012, 50274 or 0.
  DWORD uCheckKind() const;
  // The base OK: 50132 for an empty name, then the name test; true: may close.
  bool oOk(const std::function<bool(const std::wstring&, std::int32_t)>& nameFree) const;

  std::int32_t iId() const { return miId; }
  std::int32_t iKind() const { return miKind; }
  std::int32_t iFormat() const { return miFormat; }
  bool oHasFlag(std::uint32_t flag) const { return (muFlags & flag) != 0; }
  void SetFlag(std::uint32_t flag, bool on);

  std::wstring msName;
  std::array<std::wstring, 17> masSlots;  // slot n at index n

 private:
  void SetDefaults();
  const wchar_t* pSlot(int slot) const;

  std::int32_t miId, miKind, miFormat;
  bool mbEdit, mbToc, mbS1000D;
  std::uint32_t muFlags = 0;
  std::vector<SPubField> mvFields;
  std::vector<SPubCheck> mvChecks;
};

// The default header of a publication module of kind 11.
std::wstring sPm41DefaultHeader();

class CDlgTocPublishEditBase : public CDialogVX {
 public:
  CDlgTocPublishEditBase(UINT templateId, DWORD helpId, std::int32_t id, const std::wstring& name, std::int32_t kind,
                         std::int32_t format, bool editRight, bool tocMode, bool s1000d, CWnd* parent);
  virtual void LoadInstruction(const SPubInstruction& stored);
  virtual void StoreInstruction(SPubInstruction& request) const;
  void OnOK() override;
  // The name test of the parent publishing dialog (none: every name is free).
  void SetNameTest(std::function<bool(const std::wstring&, std::int32_t)> test) { mfnNameFree = std::move(test); }
  CPubSettingsCore& rCore() { return mCore; }
  QLineEdit* pGetName() const { return mpName; }
  QWidget* pGetField(int slot) const;
  QCheckBox* pGetCheck(std::uint32_t flag) const;

 protected:
  BOOL OnInitDialog() override;

 private:
  void Build();
  void TakeFields();
  void ShowValues();
  void UpdateLocks();

  CPubSettingsCore mCore;
  std::function<bool(const std::wstring&, std::int32_t)> mfnNameFree;
  QLineEdit* mpName = nullptr;
  std::vector<std::pair<int, QWidget*>> mvFieldWidgets;
  std::vector<std::pair<std::uint32_t, QCheckBox*>> mvCheckWidgets;
};

class CDlgTocPublishEditStruct : public CDlgTocPublishEditBase {
 public:
  CDlgTocPublishEditStruct(std::int32_t id, const std::wstring& name, std::int32_t kind, std::int32_t format,
                           bool editRight, bool s1000d, CWnd* parent);
};
class CDlgTocPublishEditInfoObj : public CDlgTocPublishEditBase {
 public:
  CDlgTocPublishEditInfoObj(std::int32_t id, const std::wstring& name, std::int32_t kind, std::int32_t format,
                            bool editRight, CWnd* parent);
};
class CDlgTocPublishEditDDN : public CDlgTocPublishEditBase {
 public:
  CDlgTocPublishEditDDN(std::int32_t id, const std::wstring& name, std::int32_t kind, std::int32_t format,
                        bool editRight, bool tocMode, CWnd* parent);
};
class CDlgTocPublishEditFmBook : public CDlgTocPublishEditBase {
 public:
  CDlgTocPublishEditFmBook(std::int32_t id, const std::wstring& name, std::int32_t kind, std::int32_t format,
                           bool editRight, bool s1000d, CWnd* parent);
};
class CDlgTocPublishEditTocExport : public CDlgTocPublishEditBase {
 public:
  CDlgTocPublishEditTocExport(std::int32_t id, const std::wstring& name, std::int32_t kind, std::int32_t format,
                              bool editRight, CWnd* parent);
};
class CDlgTocPublishEditPublishIETD : public CDlgTocPublishEditBase {
 public:
  CDlgTocPublishEditPublishIETD(std::int32_t id, const std::wstring& name, std::int32_t kind, std::int32_t format,
                                bool editRight, CWnd* parent);
};

// The settings dialog of a kind (null for kinds 6, 7, 10 and unknown ones).
std::unique_ptr<CDlgTocPublishEditBase> pNewPubSettingsDialog(std::int32_t kind, std::int32_t id, const std::wstring& name,
                                                              std::int32_t format, bool editRight, bool tocMode,
                                                              bool s1000d, CWnd* parent);

}  // namespace quillon
