// The user-settings and messages pages of the settings dialog: start-up and
// shut-down choices, the double-click action, automatic check-in, the link
// server, the compare tool and the export defaults; and the questions the
// user may suppress.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "quillon/base/globals.h"
#include "quillon/operations/tool_functions.h"

class CEditDrop;
class QCheckBox;
class QListWidget;
class QRadioButton;
class QToolButton;

inline constexpr int kCompareOther = 1;
inline constexpr int kCompareTwoTitles = 2;
inline constexpr int kCompareSwitches = 3;

// The page's values.
struct SUserOptions {
  bool moChooseProject = false, moFolderView = false, moNoticeCheckedOut = false, moLinkOn = false;
  bool moNoAutoCheckIn = false;
  int miDoubleClick = 0;  // 0 read, 1 edit, other: neither checked
  SCompareTool mCompareTool;
  std::wstring msOtherPath;  // the text of the "Other:" edit
  bool moDocPrefix = false, moDocSuffix = false, moImgPrefix = false, moImgSuffix = false;
};
SUserOptions ReadUserOptions(const SClientOptions& options, std::int32_t exportBits);
// The export defaults as the bits of "ExportUsePreSuffix".
std::int32_t iExportBits(const SUserOptions& values);
// Stores in the page's order; the compare tool is written at once. The
// link-server box is left to the dialog.
void StoreUserOptions(const SUserOptions& values, SClientOptions& options, std::int32_t& exportBits);
// 0 for an empty text or an existing file, else 39014.
DWORD uCheckComparePath(const std::wstring& text);
// The programs of the two known compare tools found in the registry store.
std::wstring sFindTwoTitlesTool();
std::wstring sFindSwitchesTool();

class CPPOptionsUsr : public CDialogEmbedded {
  Q_OBJECT
 public:
  // Reads the page's values once (also when it is never shown).
  using CDialogEmbedded::EnsureInitDialog;
  // Whether an open-document worker exists (a document opened through the client).
  using FnDocumentsOpen = std::function<bool()>;
  CPPOptionsUsr(std::int32_t exportBits, FnDocumentsOpen documentsOpen, CWnd* parent = nullptr);

  // Tests the compare path; shows 39014 on failure.
  bool oCheckComparePath();
  SUserOptions Values() const;
  void ChooseTool(int type);
  void OnNoAutoCheckIn();

  QCheckBox* pGetNoAutoCheckIn() const { return mpNoAutoCheckIn; }
  QCheckBox* pGetLinkOn() const { return mpLinkOn; }
  CEditDrop* pGetOtherPath() const { return mpOtherPath; }
  QRadioButton* pGetTool(int type) const { return mpTools[type - 1]; }
  QCheckBox* pGetExportBox(int bit) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  BOOL OnInitDialog() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ChooseProgram();

  SUserOptions mValues;
  FnDocumentsOpen mfnDocumentsOpen;
  std::wstring msTwoTitlesPath, msSwitchesPath;
  QCheckBox* mpChooseProject = nullptr;
  QCheckBox* mpFolderView = nullptr;
  QCheckBox* mpNoticeCheckedOut = nullptr;
  QCheckBox* mpLinkOn = nullptr;
  QRadioButton* mpRead = nullptr;
  QRadioButton* mpEdit = nullptr;
  QCheckBox* mpNoAutoCheckIn = nullptr;
  QRadioButton* mpTools[3] = {};
  CEditDrop* mpOtherPath = nullptr;
  QToolButton* mpBrowse = nullptr;
  QCheckBox* mpExport[4] = {};
};

// The suppressible questions.
inline constexpr DWORD kSuppressibleFirst = 50000;
inline constexpr DWORD kSuppressibleLast = 50004;
struct SMessageRow {
  DWORD muId;
  std::wstring msText;
  bool mbChecked;
};
// One row per question, checked when suppressed, sorted by text.
std::vector<SMessageRow> vMessageRows(const std::set<DWORD>& dontAskAgain);

class CPPOptionsMsg : public CDialogEmbedded {
  Q_OBJECT
 public:
  // Reads the page's values once (also when it is never shown).
  using CDialogEmbedded::EnsureInitDialog;
  explicit CPPOptionsMsg(CWnd* parent = nullptr);
  // The set becomes the checked rows' ids.
  void StoreDontAskAgain(std::set<DWORD>& dontAskAgain) const;
  void CheckAll(bool checked);
  QListWidget* pGetList() const { return mpList; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  BOOL OnInitDialog() override;

 private:
  QListWidget* mpList = nullptr;
};
