// The folder of the graphics a document references, asked when a check-in
// does not find them: the standard import folder, the document's folder or
// a folder of the user's choice (which must exist).
#pragma once

#include <string>

#include "fenestra/dialogs.h"
#include "quillon/base/message_ids.h"

class QRadioButton;
class QLineEdit;
class QToolButton;
class CEditDrop;

// The choice without widgets.
struct SPathImageChoice {
  enum eMode { kStandard = 0, kDocument = 1, kCustom = 2 };
  eMode meMode = kDocument;
  std::wstring msStandard, msDocument, msCustom;
  // The folder chosen; 0, or 50210 for a custom folder that does not exist.
  DWORD uAccept(std::wstring& result) const;
};

class CDlgPathImage : public CDialogVX {
  Q_OBJECT
 public:
  static constexpr MsgId kMsgMissingFolder = quillon_msg::kPathImportGraphicsDoesNot;
  explicit CDlgPathImage(CWnd* parent = nullptr);

  void SetMode(SPathImageChoice::eMode mode);
  SPathImageChoice::eMode eGetMode() const { return mChoice.meMode; }
  void OnOK() override;
  // The folder chooser of the custom folder.
  void OnChooseFolder();

  std::wstring msResult;
  std::wstring msStandard;
  std::wstring msDocument;

  CEditDrop* pGetCustomEdit() const { return mpCustom; }
  QRadioButton* pGetModeButton(SPathImageChoice::eMode mode) const { return mpModes[mode]; }

 protected:
  BOOL OnInitDialog() override;

 private:
  SPathImageChoice mChoice;
  QRadioButton* mpModes[3] = {};
  QLineEdit* mpStandard = nullptr;
  QLineEdit* mpDocument = nullptr;
  CEditDrop* mpCustom = nullptr;
  QToolButton* mpBrowse = nullptr;
};

// The check-in's question (worker report 13): the folder text holds the
// document's folder and becomes the chosen folder, or empty after Cancel.
void ChooseGraphicsFolder(std::wstring& folder);
