// The label dialogs: the administration of the project's labels, the new
// label's name and description, and the choice of the label view.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "quillon/dialogs/label_core.h"

class CGroupedComboBox;
class CSortListView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quillon {

class CDlgLabelNew : public CDialogVX {
  Q_OBJECT
 public:
  using NameCheck = std::function<bool(const std::wstring& name, const std::wstring& description)>;
  explicit CDlgLabelNew(std::int32_t type, CWnd* parent = nullptr);
  void SetNameCheck(NameCheck check) { mfnCheck = std::move(check); }
  void GetData(std::wstring* name, std::wstring* description, bool* lock) const;
  void OnOK() override;
  QLineEdit* pGetName() const { return mpName; }
  QPlainTextEdit* pGetDescription() const { return mpDescription; }
  QCheckBox* pGetLock() const { return mpLock; }
  QPushButton* pGetOk() const { return mpOk; }

 private:
  std::int32_t miType;
  std::wstring msName, msDescription;
  bool mbLock = false;
  NameCheck mfnCheck;
  QLineEdit* mpName = nullptr;
  QPlainTextEdit* mpDescription = nullptr;
  QCheckBox* mpLock = nullptr;
  QPushButton* mpOk = nullptr;
};

class CDlgLabelAdmin : public CDialogVX {
  Q_OBJECT
 public:
  static constexpr int kBtnNew = 1004, kBtnEdit = 1061, kBtnDelete = 1136, kBtnShow = 1029;
  explicit CDlgLabelAdmin(CWnd* parent = nullptr);
  ~CDlgLabelAdmin() override;
  // Creates a label through CDlgLabelNew; usable without showing this
  // dialog. Type 0 is a project label, 1, 2 and 4 cover the file ids.
  bool oCreateLabel(std::int32_t type, const std::vector<std::int32_t>& fileIds);
  CLabelAdminCore& rCore() { return mCore; }
  QPushButton* pGetButton(int id) const;
  CSortListView* pGetView() const { return mpView; }
  void OnEdit();
  void OnDelete();
  void OnShow();

 public:
  BOOL OnInitDialog() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Sync();
  void UpdateButtons();
  CLabelAdminCore mCore;
  bool mbOpened = false;
  CSortListView* mpView = nullptr;
  QPushButton *mpNew = nullptr, *mpEdit = nullptr, *mpDelete = nullptr, *mpShow = nullptr;
};

class CDlgLabelView : public CDialogVX {
  Q_OBJECT
 public:
  explicit CDlgLabelView(CWnd* parent = nullptr);
  void OnOK() override;
  CGroupedComboBox* pGetCombo() const { return mpCombo; }
  QCheckBox* pGetGroup() const { return mpGroup; }
  QPushButton* pGetOk() const { return mpOk; }
  CLabelViewCore& rCore() { return mCore; }
  // Fills the combo box from the core (initial: the label view is selected).
  void FillCombo(bool initial);

 public:
  BOOL OnInitDialog() override;

 private:
  CLabelViewCore mCore;
  CGroupedComboBox* mpCombo = nullptr;
  QCheckBox* mpGroup = nullptr;
  QPushButton* mpOk = nullptr;
};

}  // namespace quillon
