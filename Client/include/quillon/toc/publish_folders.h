// The dialogs that agree the target of a publication with the user: the
// publication folder (prefix and suffix use, additional master/slave
// endings), the viewer publication folder with its run options, and the
// name, kind and format of a new publication instruction. Each has a core
// without widgets and a thin dialog over it.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "fenestra/lists.h"
#include "quillon/toc/pub_info.h"
#include "quillon/toc/publish_worker.h"
#include "rpcmain/records_session.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QKeyEvent;
class QRadioButton;
class CSortListView;

namespace quillon {

// Folder options: prefix and suffix of documents, of graphics.
inline constexpr std::uint32_t kUseDocPrefix = 1, kUseDocSuffix = 2, kUseGraphicPrefix = 4, kUseGraphicSuffix = 8;

struct SPrefixSuffix {
  std::wstring msPrefix;
  std::wstring msSuffix;
};
// The texts of the export naming elements (negative positions in front of
// the prefix, the others appended to the suffix); "<???>" for a field whose
// definition is gone.
SPrefixSuffix PrefixSuffixOf(const SExportDefList* elements, const SMetaDefList* fields);
// The same from the server's lists of documents (true) or graphics; empty
// texts when either call fails.
SPrefixSuffix BuildPrefixSuffixText(bool documents);

// A target folder is valid when absolute, each component not empty and at
// most 255 bytes, at most 4095 bytes in all.
bool oIsPublishPathValid(const std::wstring& folder);
// 0, or 50258 (empty) or 50276 (invalid).
DWORD uCheckTargetFolder(const std::wstring& folder);

// The publication folder dialog's state.
class CPublishFolderCore {
 public:
  CPublishFolderCore(std::wstring folder, bool tocMode, bool documents, std::uint32_t pubFlags);
  // The texts, the user's defaults ("ExportUsePreSuffix") and the rules.
  void Load(const SPrefixSuffix& texts, std::uint32_t userDefaults, const SMasterSlaveRuleList* rules);
  bool oDocumentContext() const { return mbDocuments; }
  // Use check i (0 documents' prefix, 1 suffix, 2 graphics' prefix, 3 suffix).
  bool oUseEnabled(int i) const;
  const std::wstring& rsText(int i) const { return masTexts[i]; }
  bool mabUse[4] = {};
  // The extension lists: label enabled, list enabled.
  bool oDocEndingsLabel() const;
  bool oDocEndingsList() const { return oDocEndingsLabel() && !mvsDocEndings.empty(); }
  bool oGraphicEndingsLabel() const;
  bool oGraphicEndingsList() const { return oGraphicEndingsLabel() && !mvsGraphicEndings.empty(); }
  std::vector<std::wstring> mvsDocEndings, mvsGraphicEndings;
  std::vector<bool> mvDocTicks, mvGraphicTicks;
  std::wstring msFolder;
  // 0 when OK may close.
  DWORD uOk() const { return uCheckTargetFolder(msFolder); }
  void GetResults(std::wstring& folder, std::uint32_t& options, std::vector<std::wstring>& docEndings,
                  std::vector<std::wstring>& graphicEndings) const;

 private:
  bool mbDocuments;
  std::uint32_t muPubFlags;
  std::wstring masTexts[4];
};

// The viewer folder dialog's remembered options (for the process).
SPubInfoOptions& rRememberedViewerOptions();

class CViewerFolderCore {
 public:
  CViewerFolderCore(std::wstring folder, std::uint32_t pubFlags, DWORD processors);
  // The cores offered (1..N) and the entry selected first.
  DWORD uProcessors() const { return muProcessors; }
  DWORD muCores;
  bool mbDebug, mbPdf, mbWiring, mbPacket = false;
  DWORD muScale;
  std::wstring msFolder;
  // Takes the choices; 0 when the dialog may close (50258, 50276 otherwise).
  DWORD uOk();
  void GetOptions(std::wstring& folder, std::uint32_t& pubFlags, SPubInfoOptions& options) const;

 private:
  DWORD muProcessors;
};

// The rows of the new-instruction dialog.
struct SNewInstructionRow {
  const wchar_t* mpType;
  const wchar_t* mpFormat;
  std::int32_t miKind;
  std::int32_t miFormat;
};
// By the project flags (DTD kinds 1, 2, 4 and 0x10000 S1000D) and the mode.
std::vector<SNewInstructionRow> vNewInstructionRows(bool s1000d, bool tocMode, std::uint32_t projectFlags);
// The display texts of a kind ("" outside 1..11) and of a format.
std::wstring sPubKindText(std::int32_t kind);
std::wstring sPubFormatText(std::int32_t kind, std::int32_t format);

class CDlgTocPublishFolder : public CDialogVX {
 public:
  CDlgTocPublishFolder(const std::wstring& folder, bool tocMode, bool documents, std::uint32_t pubFlags, CWnd* parent);
  void GetResults(std::wstring& folder, std::uint32_t& options, std::vector<std::wstring>& docEndings,
                  std::vector<std::wstring>& graphicEndings) const;
  void OnOK() override;
  CPublishFolderCore& rCore() { return mCore; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void Browse();
  CPublishFolderCore mCore;
  QLineEdit* mpFolder = nullptr;
  QCheckBox* mpUse[4] = {};
  QLineEdit* mpTexts[4] = {};
  QListWidget* mpDocList = nullptr;
  QListWidget* mpGraphicList = nullptr;
};

class CDlgTocPublishFolderBase : public CDialogVX {
 public:
  CDlgTocPublishFolderBase(UINT templateId, DWORD helpId, const std::wstring& folder, std::uint32_t pubFlags,
                           CWnd* parent);
  void GetOptions(std::wstring& folder, SPubInfoOptions& options) const;
  CViewerFolderCore& rCore() { return mCore; }
  void OnOK() override;

 protected:
  BOOL OnInitDialog() override;
  CViewerFolderCore mCore;
  QLineEdit* mpFolder = nullptr;
  QRadioButton* mpYes = nullptr;
  QRadioButton* mpNo = nullptr;
  QComboBox* mpCores = nullptr;
  QLineEdit* mpScale = nullptr;
};

class CDlgTocPublishFolderIETD : public CDlgTocPublishFolderBase {
 public:
  CDlgTocPublishFolderIETD(const std::wstring& folder, std::uint32_t pubFlags, CWnd* parent);
  void GetOptions(std::wstring& folder, std::uint32_t& pubFlags, SPubInfoOptions& options) const;
  void OnOK() override;
  // Asks 50944 and deletes "__Publish/__WorkPublish" of the main working folder.
  virtual void ResetWorkFolder();

 protected:
  BOOL OnInitDialog() override;

 private:
  QCheckBox* mpPdf = nullptr;
  QCheckBox* mpWiring = nullptr;
  QCheckBox* mpPacket = nullptr;
};

class CDlgTocPublishNew : public CDialogVX {
 public:
  CDlgTocPublishNew(bool s1000d, bool tocMode, CWnd* parent);
  // The list's view goes before the list it shows.
  ~CDlgTocPublishNew() override;
  const std::wstring& sGetName() const { return msName; }
  std::int32_t eGetKind() const { return miKind; }
  std::int32_t eGetFormat() const { return miFormat; }
  void OnOK() override;
  CSortListCtrl& rGetList() { return mList; }
  QLineEdit* pGetName() const { return mpName; }

 protected:
  BOOL OnInitDialog() override;
  // Ctrl+P: the list's Excel export.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool mbS1000D, mbTocMode;
  std::wstring msName;
  std::int32_t miKind = 0, miFormat = 0;
  QLineEdit* mpName = nullptr;
  CSortListCtrl mList;
  CSortListView* mpView = nullptr;
};

}  // namespace quillon
