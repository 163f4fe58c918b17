// The properties of one marked file or a summary of several: a two-column
// list, the document language (changeable where the caller allows it) and
// the way to the files' metadata.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fenestra/dialogs.h"
#include "fenestra/lists.h"
#include "quillon/base/message_ids.h"

class IDocCommandList;
class CSortListView;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillon {

// The properties without their window: the rows, the given and the chosen
// language, and what OK does with the answer to the change question.
struct SFileProperties {
  std::vector<std::pair<std::wstring, std::wstring>> mvRows;
  std::int32_t miGivenLanguage = 0, miChosenLanguage = 0;
  bool mbMetadata = false;
  // The summary rows; "Checked out since" only with a text.
  void SetRows(const std::wstring& folder, const std::wstring& size, const std::wstring& creationDate,
               const std::wstring& createdBy, const std::wstring& checkedOut, const std::wstring& checkedOutSince);
  bool oChanged() const { return miChosenLanguage != miGivenLanguage; }
  // OK after the question's answer (IDYES, IDNO, IDCANCEL): whether the dialog closes.
  bool oCloseOnAnswer(int answer);
};

class CDlgFileProp : public CDialogVX {
  Q_OBJECT
 public:
  static constexpr MsgId kMsgAskLanguage = quillon_msg::kSureChangeDocumentLanguageSelected;
  CDlgFileProp(bool languageChangeable, IDocCommandList* list, CWnd* parent = nullptr);
  ~CDlgFileProp() override;
  void SetProperties(const std::wstring& captionName, const std::wstring& fileText, const std::wstring& folder,
                     const std::wstring& size, const std::wstring& creationDate, const std::wstring& createdBy,
                     const std::wstring& checkedOut, const std::wstring& checkedOutSince, bool metadataEnabled,
                     int languageId);
  // After the dialog closed: true with the chosen language when it differs.
  bool oGetChangedState(int& languageId) const;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnLanguage();
  void OnMetadata();
  // The choice of the language dialog, as OnLanguage takes it.
  void ChooseLanguage(std::int32_t language);
  bool oIsDocuments() const { return mbDocuments; }
  CSortListCtrl& rList() { return mList; }
  QPushButton* pGetLanguage() const { return mpLanguage; }
  QLabel* pGetLanguageIcon() const { return mpLanguageIcon; }
  QLabel* pGetKindIcon() const { return mpKindIcon; }
  QPushButton* pGetMetadata() const { return mpMetadata; }
  const SFileProperties& rGetProperties() const { return mProps; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowLanguageIcon();
  bool mbLanguageChangeable;
  bool mbDocuments;
  IDocCommandList* mpDocList;
  std::wstring msCaption, msFileText;
  SFileProperties mProps;
  CSortListCtrl mList;
  QLineEdit* mpFile = nullptr;
  QPushButton* mpLanguage = nullptr;
  QLabel *mpLanguageIcon = nullptr, *mpKindIcon = nullptr;
  CSortListView* mpView = nullptr;
  QPushButton* mpMetadata = nullptr;
};

}  // namespace quillon
