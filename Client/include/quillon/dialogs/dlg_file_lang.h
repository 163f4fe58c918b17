// The language analysis of marked files and the choice of the base
// language and of the languages to generate.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "fenestra/image_list.h"
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/lang_sync_core.h"
#include "quillon/dialogs/language_choice.h"

class CSortListView;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace quillon {

// The rows of the two lists of the generation dialog: a language of the
// server's list joins the base list when it is a candidate and the second
// list when it is offered; its image follows its position in the list.
struct SLangGenRow {
  std::int32_t miId = 0;
  std::wstring msName;
  int miImage = 0;
};
void LangGenRows(const std::vector<SLanguageEntry>& languages, const std::set<std::int32_t>& bases,
                 const std::set<std::int32_t>& offered, std::vector<SLangGenRow>& baseRows,
                 std::vector<SLangGenRow>& offeredRows);

class CDlgFileLangGen : public CDialogVX {
  Q_OBJECT
 public:
  static constexpr MsgId kMsgChooseBoth = quillon_msg::kChooseBaseLanguageLanguageGenerate;
  CDlgFileLangGen(bool documents, const std::set<std::int32_t>& bases, const std::set<std::int32_t>& offered,
                  CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void GetResult(std::uint32_t* base, bool* graphics, std::vector<std::int32_t>* languages) const;
  QListWidget* pGetBases() const { return mpBases; }
  QListWidget* pGetLanguages() const { return mpLanguages; }
  QCheckBox* pGetGraphics() const { return mpGraphics; }

 private:
  bool mbDocuments;
  const std::set<std::int32_t>& mrBases;
  const std::set<std::int32_t>& mrOffered;
  std::uint32_t muBaseLanguage = 0;
  bool moLangGraphics = false;
  std::vector<std::int32_t> mvLanguages;
  QListWidget *mpBases = nullptr, *mpLanguages = nullptr;
  QCheckBox* mpGraphics = nullptr;
};

class CDlgFileLangSync : public CDialogVX, public ILangSyncAsker {
  Q_OBJECT
 public:
  // Buttons 1018 to 1027.
  enum : int { kBtnGenerate = 1018, kBtnFinished = 1019, kBtnGenerated = 1020, kBtnMissing = 1021,
               kBtnUnmark = 1022, kBtnOld = 1023, kBtnRefresh = 1024, kBtnSortTranslation = 1025,
               kBtnSortSelection = 1026, kBtnTranslate = 1027 };
  CDlgFileLangSync(std::vector<CDocumAction>& marked, CWnd* parent = nullptr);
  ~CDlgFileLangSync() override;
  BOOL OnInitDialog() override;
  CLangSyncCore& rCore() { return mCore; }
  QPushButton* pGetButton(int id) const;
  CSortListView* pGetView() const { return mpView; }
  void Click(int id);

  bool oChooseLanguages(bool documents, const std::set<std::int32_t>& bases, const std::set<std::int32_t>& offered,
                        std::uint32_t& base, bool& graphics, std::vector<std::int32_t>& languages) override;
  int iAskWorkflow(bool documents, const std::wstring& fileName, const std::wstring& code) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Sync();
  void ShowButtons();
  CImageList mStateImages;
  CLangSyncCore mCore;
  CSortListView* mpView = nullptr;
  QLabel* mpKindIcon = nullptr;
  std::vector<std::pair<int, QPushButton*>> mvButtons;
  bool mbOpened = false;
};

}  // namespace quillon
