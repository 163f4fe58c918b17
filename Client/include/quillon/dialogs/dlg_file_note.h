// The note of one file: shown, changed or deleted, with the choice to tell
// every user of the project about it.
#pragma once

#include <string>

#include "fenestra/dialogs.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quillon {

// The characters a note may hold on a database of that kind.
int iNoteLengthLimit(int databaseKind);

class CDlgFileNote : public CDialogVX {
  Q_OBJECT
 public:
  CDlgFileNote(const std::wstring& fileName, const std::wstring& dateText, const std::wstring& userName,
               const std::wstring& noteText, bool readOnly, CWnd* parent = nullptr);
  // After IDOK: the text, whether the note was deleted, and the message choice.
  void GetNote(std::wstring& noteText, bool& deleted, bool& notify) const;
  void OnOK() override;
  void OnDelete();
  QPlainTextEdit* pGetEdit() const { return mpEdit; }
  QLabel* pGetUser() const { return mpUser; }
  QCheckBox* pGetNotify() const { return mpNotify; }
  QPushButton* pGetDelete() const { return mpDelete; }
  QPushButton* pGetOk() const { return mpOk; }
  QPushButton* pGetCancel() const { return mpCancel; }

 public:
  BOOL OnInitDialog() override;

 private:
  std::wstring msNote;
  bool mbReadOnly, mbDeleted = false, mbNotify = false;
  int miLimit = 1950;
  QLabel* mpUser = nullptr;
  QPlainTextEdit* mpEdit = nullptr;
  QCheckBox* mpNotify = nullptr;
  QPushButton *mpDelete = nullptr, *mpOk = nullptr, *mpCancel = nullptr;
};

}  // namespace quillon
