// The release status of documents (kind 1) or a TOC (kind 4) moved one step:
// "released" set on an object without a status, "invalid" set on a released
// one, or the current "released" or "invalid" taken away. A TOC also takes
// a label name and description.
#pragma once

#include <cstdint>
#include <string>

#include "fenestra/dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

inline constexpr DWORD kStatusInReview = 4;
inline constexpr DWORD kStatusReleased = 8;
inline constexpr DWORD kStatusInvalid = 16;
inline constexpr DWORD kStatusRemove = 0x80000000u;

// The dialog's state without widgets.
class CStatusChangeCore {
 public:
  CStatusChangeCore(std::int32_t kind, DWORD status);

  bool oSetEnabled() const { return moSetEnabled; }
  bool oRemoveEnabled() const { return moRemoveEnabled; }
  bool oSetMode() const { return moSetMode; }
  bool oSetChecked() const { return moSetChecked; }
  bool oRemoveChecked() const { return moRemoveChecked; }
  // The status offered to set (0: none) and the one a removal names.
  DWORD uOffered() const { return muOffered; }
  DWORD uToRemove() const { return muToRemove; }
  // The current status's bit for its name (0: none shown).
  DWORD uCurrent() const { return muCurrent; }

  // The radio buttons.
  void ChooseSet();
  void ChooseRemove();
  bool oComboEnabled() const { return moSetEnabled && moSetMode; }
  bool oLabelsEnabled() const { return oComboEnabled() && miKind == 4; }
  bool oCurrentEnabled() const { return moRemoveEnabled && !moSetMode; }
  // The result of OK: the bit to set, or the bit to remove with the top bit;
  // -1 when nothing is to change.
  std::int64_t iResult() const;

 private:
  std::int32_t miKind;
  bool moSetEnabled = false, moRemoveEnabled = false, moSetMode = false;
  bool moSetChecked = false, moRemoveChecked = false;
  DWORD muOffered = 0, muToRemove = 0, muCurrent = 0;
};

class CDlgStatusChange : public CDialogVX {
  Q_OBJECT
 public:
  CDlgStatusChange(std::int32_t kind, DWORD status, CWnd* parent = nullptr);

  // False when nothing is to change; else the status and the label texts.
  bool oGetStatus(DWORD& status, std::wstring& labelName, std::wstring& labelText) const;
  void OnOK() override;

  const CStatusChangeCore& rGetCore() const { return mCore; }
  QRadioButton* pGetRadio(bool set) const { return set ? mpSet : mpRemove; }
  QLineEdit* pGetLabelName() const { return mpLabelName; }
  QPlainTextEdit* pGetLabelText() const { return mpLabelText; }
  QComboBox* pGetCombo() const { return mpCombo; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void UpdateFields();

  std::int32_t miObjectKind;
  CStatusChangeCore mCore;
  std::int64_t miResult = -1;
  std::wstring msLabelName, msLabelText;
  QRadioButton* mpSet = nullptr;
  QRadioButton* mpRemove = nullptr;
  QComboBox* mpCombo = nullptr;
  QLabel* mpNameLabel = nullptr;
  QLineEdit* mpLabelName = nullptr;
  QLabel* mpTextLabel = nullptr;
  QPlainTextEdit* mpLabelText = nullptr;
  QLineEdit* mpCurrent = nullptr;
  QLabel* mpIcon = nullptr;
};
