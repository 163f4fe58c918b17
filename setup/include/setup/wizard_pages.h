// The wizard pages built on the page base.
#pragma once

#include "setup/wizard_frame.h"

class QListWidget;

// The errors collected while a failed run was undone, the newest on top;
// acknowledged with "OK".
class CDlgErrors : public CDlgBase, public IErrorsPage {
 public:
  CDlgErrors();
  void InsertRow(const std::string& text) override;
  void OnNext() override { LeavePage("OK"); }
  QListWidget& rList() const { return *mpList; }

 protected:
  void InitPage() override;

 private:
  QListWidget* mpList;
};

// The end of a removal or of a cancelled run: a success or cancel icon, a
// text (or the verbose log's path) and the one button Close.
class CDlgClose : public CDlgBase {
 public:
  static constexpr unsigned guCancelIcon = 174, guSuccessIcon = 175;
  CDlgClose();
  unsigned uGetStateIcon() const { return muStateIcon; }
  QLabel& rText2() const { return *mpText2; }

 protected:
  void InitPage() override;

 private:
  QLabel* mpStateIcon;
  QLabel* mpText2;
  unsigned muStateIcon = 0;
};

// The last page before the work: two explaining lines and the button that
// starts it (its text by the page's Next key).
class CDlgReadyToX : public CDlgBase {
 public:
  explicit CDlgReadyToX(const std::string& nextKey);
  QLabel& rText2() const { return *mpText2; }
  QLabel& rText3() const { return *mpText3; }

 protected:
  void InitPage() override;

 private:
  QLabel* mpText2;
  QLabel* mpText3;
};

