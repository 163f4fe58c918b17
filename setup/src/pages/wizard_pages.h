// The wizard pages built on the page base.
#pragma once

#include <string>
#include <vector>

#include "pages/wizard_frame.h"

class QKeyEvent;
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


class QCheckBox;
class QProgressBar;
class QTreeWidget;
class QPlainTextEdit;

// The page of a running install, update or removal: it starts the run when
// it opens and shows its status line and progress; Cancel asks whether to
// stop the run, which is paused while the question is open.
class CDlgRunInstall : public CDlgBase, public IRunPage {
 public:
  CDlgRunInstall();
  void SetStatus(const std::string& text) override;
  void SetProgress(int position) override;
  void OnCancel() override;
  void OnNext() override {}  // the run's end marker moves on
  QLabel& rText2() const { return *mpText2; }
  QLabel& rText3() const { return *mpText3; }
  QLabel& rStatus() const { return *mpStatus; }
  QProgressBar& rProgress() const { return *mpProgress; }

 protected:
  void InitPage() override;

 private:
  QLabel* mpText2;
  QLabel* mpText3;
  QLabel* mpStatus;
  QProgressBar* mpProgress;
};

// The first page: greeting, version lines, information lines, a web link,
// the choice of the setup language, the read-me folder and the progress of
// the preparation (the pre-read of the section), during which Next waits.
class CDlgStart : public CDlgBase, public IStartPage {
 public:
  // prepared: the preparation ran already in this run (a start page shown
  // again with Back is ready at once).
  explicit CDlgStart(bool prepared);
  void SetProgress(int position) override;
  void MakeReady() override;
  // Every text of the page in the setup language.
  void SetTexts();
  void SetVersionLine(const std::string& version);
  void ShowReadMeButton();
  void OpenReadMe() const;
  bool oIsReady() const { return moReady; }
  const std::string& rReadMeDir() const { return msReadMeDir; }
  const std::vector<std::string>& rLanguages() const { return mvsLanguages; }
  // The language list's column width for a list of the given width.
  int iLanguageColumnWidth(int listWidth) const;
  QTreeWidget& rLanguageList() const { return *mpLanguages; }
  QPlainTextEdit& rNotice() const { return *mpNotice; }
  QLabel& rVersion() const { return *mpVersion; }
  QLabel& rVersion2() const { return *mpVersion2; }
  QLabel& rInfo(int line) const { return *mapInfo[line]; }
  QLabel& rLink() const { return *mpLink; }
  QPushButton& rReadMe() const { return *mpReadMe; }
  QProgressBar& rProgress() const { return *mpProgress; }

 protected:
  void InitPage() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillLanguages();
  void OnLanguageChanged();

  bool moPrepared;
  bool moReady = false;
  std::string msReadMeDir;
  std::vector<std::string> mvsLanguages;
  QLabel* mpProductIcon;
  QLabel* mpVersion;
  QLabel* mpVersion2;
  QLabel* mapInfo[7];
  QLabel* mpLink;
  QPlainTextEdit* mpNotice;
  QTreeWidget* mpLanguages;
  QPushButton* mpReadMe;
  QProgressBar* mpProgress;
};

// The programs that hold files the run must replace or remove. In install
// mode Retry and Next (Next checks again and may accept a restart); in
// removal mode the Next place is Retry.
class CDlgFilesInUse : public CDlgBase {
 public:
  explicit CDlgFilesInUse(bool installMode);
  void OnNext() override;
  void OnRetry() { LeavePage("Retry"); }
  QPushButton& rRetry() const { return *mpRetry; }
  QLabel& rText1a() const { return *mpText1a; }
  QLabel& rText2() const { return *mpText2; }
  QListWidget& rPrograms() const { return *mpPrograms; }

 protected:
  void InitPage() override;

 private:
  bool moInstallMode;
  QPushButton* mpRetry;
  QLabel* mpText1a;
  QLabel* mpText2;
  QListWidget* mpPrograms;
};

// The finish page of an installation: the restart lines when a file could
// only be replaced at the next start, and the clean-up of the installer's
// folder when it came from a self-extracting package.
class CDlgTerm : public CDlgBase {
 public:
  CDlgTerm();
  void OnCancel() override;
  void OnNext() override;
  // Removes the installer's folder once the installer has ended, when the
  // box is checked and the folder is not empty; false when that could not
  // be started.
  bool CleanUpInstaller();
  QLabel& rRebootTitle() const { return *mpRebootTitle; }
  QLabel& rReboot() const { return *mpReboot; }
  QLabel& rKept() const { return *mpKept; }
  QCheckBox& rCleanUp() const { return *mpCleanUp; }

 protected:
  void InitPage() override;

 private:
  QLabel* mpStateIcon;
  QLabel* mpRebootTitle;
  QLabel* mpReboot;
  QLabel* mpKept;  // the files an update kept for the user
  QCheckBox* mpCleanUp;
};

// The purgo command line that removes the installer's own files from its
// folder once the installer has ended (the installer files, "res/Appl.ico"
// and the helper), then "res" and the folder when they are empty; every
// other file there stays.
std::vector<std::string> vCleanUpArguments(const std::string& helper, const std::string& folder);
