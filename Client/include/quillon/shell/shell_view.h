// What the shell's own parts below the main view (the log-on, the client's
// view operations) ask of it beyond IMainView: the header after a log-on,
// its timer, its working folders and the document-language dialog. The main
// view implements it and puts itself in place while it exists.
// User-interface thread.
#pragma once

#include "quillon/base/main_view.h"

struct SPathSettings;

class IShellView : public IMainView {
 public:
  // After log-on the header shows the right-hand picture.
  virtual void SetLoggedOn(bool loggedOn) = 0;
  // Timer 2: the log-on runs one tick and (re)starts it.
  virtual void StartTimer() = 0;
  // The working folders of the section "Path".
  virtual SPathSettings& rGetPathSettings() = 0;
  // 32811: the document-language dialog.
  virtual void OnDocLanguageDialog() = 0;
};

// The main view; null while there is none.
IShellView* pShellView();
void SetShellView(IShellView* view);
