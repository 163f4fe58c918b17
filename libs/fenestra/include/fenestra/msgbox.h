// The library's own message boxes: buttons for all remaining items, a check
// box that suppresses a message from then on, and boxes in a given language.
// Each box ends with 1 OK, 2 Cancel, 6 Yes, 7 No, 10 Yes for all, 11 OK for
// all or 12 No for all; Return ends with the default button, Escape with
// Cancel (No in CDlgYesNo); letters of the box's key map end it too.
#pragma once

#include <QDialog>
#include <QIcon>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fenestra/wnd.h"
#include "fundel/language.h"

class QCheckBox;
class QLabel;

// --- Cores ------------------------------------------------------------------

struct SMsgBoxButton {
  int iCtrlId;
  const wchar_t* pcGerman;
  const wchar_t* pcEnglish;
  int iEndCode;
};

// The buttons of a box template (302 to 308), in their order.
std::vector<SMsgBoxButton> MsgBoxButtons(UINT templateId);
// The letters (upper case) that end a box, with their end codes; J for Yes
// in German boxes, Y in all others.
std::map<int, int> MsgBoxKeyMap(UINT templateId, eLanguage language);
// The end code of the Return key: 1 in OK boxes, else 6.
int iMsgBoxReturnCode(UINT templateId);
// Whether the template has the "don't show again" check box (307, 308).
bool oMsgBoxHasCheckBox(UINT templateId);
// The end code of a key (Qt key code), or 0 when the key does not end the box.
int iMsgBoxKeyEnd(UINT templateId, const std::map<int, int>& keyMap, int key);
// When the text is wider than the limit, rebuilds it word by word, cutting
// every word wider than the limit into width / limit + 1 pieces of equal
// character counts (the last takes the rest), one line each.
std::wstring sWrapWideWords(const std::wstring& text, int limit, const std::function<int(const std::wstring&)>& width);

// --- The boxes ----------------------------------------------------------------

class CDlgMsgBox : public QDialog, public CWnd {
  Q_OBJECT
 public:
  CDlgMsgBox(eLanguage language, UINT templateId, const std::wstring& title, const std::wstring& text,
             const QIcon& icon);
  CDlgMsgBox(eLanguage language, UINT templateId, DWORD titleNumber, const std::wstring& text, DWORD iconId);

  // Arms the check box; true when the number is in the set already (the
  // caller then does not show the box).
  bool oDontAskAgain(DWORD messageNumber, std::set<DWORD>* remembered);
  // Sets the thread's language, runs the box; a ticked check box stores the
  // number unless the box ended with Cancel.
  virtual int DoModal();
  void reject() override;

  UINT uGetTemplateID() const { return muTemplateID; }
  const std::map<int, int>& rGetKeyMap() const { return mKeyMap; }
  QString sGetShownText() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Build();
  void OnDontAskAgain(bool ticked);
  bool oHandleKey(int key);

  UINT muTemplateID;
  DWORD muTitleNumber = 0;
  std::wstring msTitle;
  std::wstring msText;
  DWORD muIconID = 0;
  QIcon mIcon;
  eLanguage meLanguage;
  std::set<DWORD>* mpRemembered = nullptr;
  DWORD muMessageNumber = 0;
  bool mbTicked = false;
  std::map<int, int> mKeyMap;
  bool mbBuilt = false;
  QLabel* mpText = nullptr;
  QCheckBox* mpCheck = nullptr;
};

class CDlgOK : public CDlgMsgBox {
 public:
  CDlgOK(eLanguage language, const std::wstring& title, const std::wstring& text, const QIcon& icon)
      : CDlgMsgBox(language, 308, title, text, icon) {}
  CDlgOK(eLanguage language, DWORD titleNumber, const std::wstring& text, DWORD iconId)
      : CDlgMsgBox(language, 308, titleNumber, text, iconId) {}
};

#define FENESTRA_MSGBOX_CLASS_DECL(name, id)                                        \
  class name : public CDlgMsgBox {                                                   \
   public:                                                                           \
    name(eLanguage language, DWORD titleNumber, const std::wstring& text, DWORD iconId) \
        : CDlgMsgBox(language, id, titleNumber, text, iconId) {}                     \
  };
FENESTRA_MSGBOX_CLASS_DECL(CDlgOKCancel, 307)
FENESTRA_MSGBOX_CLASS_DECL(CDlgOKAllCancel, 305)
FENESTRA_MSGBOX_CLASS_DECL(CDlgYesNo, 306)
FENESTRA_MSGBOX_CLASS_DECL(CDlgYesNoCancel, 302)
FENESTRA_MSGBOX_CLASS_DECL(CDlgYesAllNoCancel, 303)
FENESTRA_MSGBOX_CLASS_DECL(CDlgYesAllNoAllCancel, 304)
#undef FENESTRA_MSGBOX_CLASS_DECL
