// The toolbar customize dialog (command 32904): one group per toolbar with a
// check box per button that shows or hides it, and "Reset" that gives the
// toolbar its buttons of the table again. Modeless; one at a time.
#pragma once

#include <QDialog>

class CMainFrame;
class QToolBar;
class QVBoxLayout;

class CDlgCustomizeToolbars : public QDialog {
  Q_OBJECT
 public:
  // Opens the dialog for the frame, or raises the open one.
  static CDlgCustomizeToolbars* Open(CMainFrame* frame);
  explicit CDlgCustomizeToolbars(CMainFrame* frame);

 private:
  void Fill();
  CMainFrame* mpFrame;
  QVBoxLayout* mpGroups = nullptr;
};
