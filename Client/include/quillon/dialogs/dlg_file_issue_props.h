// The five small dialogs that set one status attribute on the marked files:
// in-work number, issue date, issue number, issue type and QA state. They
// validate the entry; the command hands the result to the list's worker.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "quillon/dialogs/issue_props_core.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// In-work and issue number: "Increment (add 1)" or "Set new value:".
class CDlgFileNumberChange : public CDialogVX {
  Q_OBJECT
 public:
  // The result after IDOK: "+" or the number as typed.
  const std::wstring& rsResult() const { return mEntry.msResult; }
  void OnOK() override;
  void OnIncrement();
  void OnSetValue();
  QLineEdit* pEdit() const { return mpEdit; }
  QRadioButton* pIncrement() const { return mpIncrement; }
  QRadioButton* pSetValue() const { return mpSetValue; }

 protected:
  CDlgFileNumberChange(UINT templateId, DWORD helpId, const wchar_t* caption, const wchar_t* prompt,
                       SNumberEntry entry, int incrementId, int setId, int editId);
  BOOL OnInitDialog() override;

 private:
  SNumberEntry mEntry;
  QLineEdit* mpEdit = nullptr;
  QRadioButton* mpIncrement = nullptr;
  QRadioButton* mpSetValue = nullptr;
};

class CDlgFileINWORKChange : public CDlgFileNumberChange {
  Q_OBJECT
 public:
  CDlgFileINWORKChange();
};

class CDlgFileISSNOChange : public CDlgFileNumberChange {
  Q_OBJECT
 public:
  CDlgFileISSNOChange();
};

class CDlgFileISSDATEChange : public CDialogVX {
  Q_OBJECT
 public:
  CDlgFileISSDATEChange();
  // The entered date text after IDOK.
  std::wstring msDate;
  void OnOK() override;
  QLineEdit* pEdit() const { return mpEdit; }

 protected:
  BOOL OnInitDialog() override;

 private:
  QLineEdit* mpEdit = nullptr;
};

class CDlgFileISSTYPEChange : public CDialogVX {
  Q_OBJECT
 public:
  CDlgFileISSTYPEChange(bool documents, const std::vector<std::int32_t>& ids);
  // The chosen index after IDOK (-1: none, which the command takes as Cancel).
  int iGetChosen() const { return miChosen; }
  std::wstring sGetChosenWord() const;
  void OnOK() override;
  QListWidget* pList() const { return mpList; }

 protected:
  BOOL OnInitDialog() override;

 private:
  bool mbDocuments;
  std::vector<std::int32_t> mvIds;
  int miChosen = -1;
  QListWidget* mpList = nullptr;
};

class CDlgFileQAChange : public CDialogVX {
  Q_OBJECT
 public:
  CDlgFileQAChange(bool documents, const std::vector<std::int32_t>& ids);
  // After IDOK: level 0 unverified, 1 first, 2 second; type 0 none, 1 to 3.
  std::int32_t iGetLevel() const { return miLevel; }
  std::int32_t iGetType() const { return miType; }
  void OnOK() override;
  const CQAChoice& rChoice() const { return mChoice; }
  QRadioButton* pLevel(eQALevel level) const { return mpLevels[level]; }
  QListWidget* pList() const { return mpList; }
  QPushButton* pOk() const { return mpOk; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void Show();

  bool mbDocuments;
  std::vector<std::int32_t> mvIds;
  CQAChoice mChoice;
  std::int32_t miLevel = 0, miType = 0;
  QRadioButton* mpLevels[3] = {};
  QListWidget* mpList = nullptr;
  QPushButton* mpOk = nullptr;
};

// The current values of a named attribute of the files; empty on failure
// (the server layer reports it).
std::vector<std::wstring> vGetAttrValues(bool documents, const wchar_t* attribute, const std::vector<std::int32_t>& ids);
