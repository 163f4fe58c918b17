// The settings dialog: the directories, user-settings and messages pages in
// a tab control. OK validates the pages, stores their values into the
// process-wide settings, switches the local link server and adapts the
// publisher configuration of a moved cache.
#pragma once

#include <functional>

#include "fenestra/dialogs.h"
#include "quillon/base/view_settings.h"
#include "quillon/tools/options_dir.h"
#include "quillon/tools/options_user.h"

class CTabCtrlEx;

// What the dialog switches beside the settings.
struct SOptionsServices {
  std::function<void()> fnStartLink;
  std::function<void()> fnStopLink;
  // Whether a document was opened through the client (an open-document worker exists).
  CPPOptionsUsr::FnDocumentsOpen fnDocumentsOpen;
};
// The client's: the link server's start and stop, and whether a document
// is open through the client.
SOptionsServices GetClientOptionsServices();

class CDlgOptions : public CDialogVX {
  Q_OBJECT
 public:
  // The view's path settings receive the cache size and the export defaults.
  explicit CDlgOptions(SPathSettings& settings, CWnd* parent = nullptr,
                       SOptionsServices services = GetClientOptionsServices(),
                       IDirPageActions& dirActions = rGetClientDirPageActions());
  ~CDlgOptions() override;

  void OnOK() override;

  CTabCtrlEx* pGetTabs() const { return mpTabs; }
  CPPOptionsDir* pGetDirPage() const { return mpDir; }
  CPPOptionsUsr* pGetUserPage() const { return mpUser; }
  CPPOptionsMsg* pGetMessagesPage() const { return mpMessages; }

 protected:
  BOOL OnInitDialog() override;

 private:
  SPathSettings& mrSettings;
  SOptionsServices mServices;
  CTabCtrlEx* mpTabs = nullptr;
  CPPOptionsDir* mpDir = nullptr;
  CPPOptionsUsr* mpUser = nullptr;
  CPPOptionsMsg* mpMessages = nullptr;
};

// The view's settings command: the dialog over the view's path settings;
// true after OK (the caller then hands the cache folder and size to its cache).
bool oRunSettingsDialog(SPathSettings& settings);
