// The delete-or-deactivate dialog, the missing referenced modules and the
// check-in question after an edit: thin widgets over file_questions_core.h.
#pragma once

#include <vector>

#include "fenestra/dialogs.h"
#include "quillon/operations/file_questions_core.h"

// The kind icon (control 1770) of the delete and check-in dialogs.
inline constexpr int kKindIconCtrl = 1770;
inline constexpr DWORD kKindIconDocuments = 1048, kKindIconGraphics = 1049;

class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;

class CDlgFileDelAsk : public CDialogVX {
  Q_OBJECT
 public:
  CDlgFileDelAsk(bool documents, CWnd* parent);
  // After IDOK: 1 delete definitely, 0 deactivate.
  int iGetChoice() const { return mCore.iGetChoice(); }
  void OnOK() override;
  QPushButton* pGetOk() const { return mpOk; }
  QRadioButton* pGetRadio(bool deleteForGood) const { return deleteForGood ? mpDelete : mpDeactivate; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void Choose(int choice);
  CDelAskCore mCore;
  QRadioButton* mpDelete = nullptr;
  QRadioButton* mpDeactivate = nullptr;
  QPushButton* mpOk = nullptr;
};

class CDlgFileDocMissDMC : public CDialogVX {
  Q_OBJECT
 public:
  CDlgFileDocMissDMC(const std::vector<int>& fileIds, CWnd* parent);
  // The server call; the application asks the server (tests give their own).
  void SetLoader(CMissingModulesCore::FnLoad load) { mfnLoad = std::move(load); }
  // Marks the referencing rows of the selected modules in the documents list.
  void Mark();
  QTreeWidget* pGetList() const { return mpList; }
  QToolButton* pGetMark() const { return mpMark; }
  const CMissingModulesCore& rGetCore() const { return mCore; }

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<int> vSelectedRows() const;
  CMissingModulesCore mCore;
  CMissingModulesCore::FnLoad mfnLoad;
  QTreeWidget* mpList = nullptr;
  QToolButton* mpMark = nullptr;
};

class CDlgFileEditAutoCI : public CDialogVX {
  Q_OBJECT
 public:
  // Clears the record's temporary flag; no parent.
  explicit CDlgFileEditAutoCI(SAutoCheckIn& record);
  QRadioButton* pGetRadio(bool temporary) const { return temporary ? mpTemporary : mpNewVersion; }
  QLabel* pGetProject() const { return mpProject; }

 protected:
  BOOL OnInitDialog() override;

 private:
  CAutoCheckInCore mCore;
  QRadioButton* mpNewVersion = nullptr;
  QRadioButton* mpTemporary = nullptr;
  QLabel* mpProject = nullptr;
};

// Worker report 15 on the user-interface thread: the dialog, then the answer.
void ShowAutoCheckInDialog(SAutoCheckIn& record);
// The missing modules of the files as the server lists them.
bool oLoadMissingModules(const std::vector<int>& fileIds, std::vector<SMissingModule>& missing);
