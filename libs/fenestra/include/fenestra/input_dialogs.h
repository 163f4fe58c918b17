// Input dialogs for one to three texts: CDlgInput (one line), CDlgInput1
// (multi-line), CDlgInput2 (name and multi-line description),
// CDlgInput2Small (name and one-line description) and CDlgInput3 (name,
// description and note). OK closes only when the test function, if any,
// accepts the trimmed texts.
#pragma once

#include <string>

#include "fenestra/dialogs.h"
#include "fenestra/edits.h"

class QLabel;

// --- Core -------------------------------------------------------------------

enum class eInputKind { Line, MultiLine, NameDescription, NameDescriptionSmall, NameDescriptionNote };

struct SInputOKRule {
  bool bOKAtStart = false;     // SetOKEnabled
  bool bEmptyAllowed = false;  // CDlgInput1
  bool bNameRequired = true;   // CDlgInput2Small
  bool bDescriptionRequired = true;
};

// Whether OK is enabled when the dialog opens (atStart) or after a change;
// `first` is the text or name, `second` the description.
bool oInputOKEnabled(eInputKind kind, bool atStart, const SInputOKRule& rule, const std::wstring& first,
                     const std::wstring& second);
// The text trimmed of white space (blanks, tabs, line breaks) at both ends.
std::wstring sTrimInput(const std::wstring& text);

// --- Dialogs ----------------------------------------------------------------

class CDlgInputBase : public CDialogVX {
  Q_OBJECT
 public:
  int DoModal() override;
  void OnOK() override;

 protected:
  CDlgInputBase(eInputKind kind, UINT templateId, eLanguage language, DWORD iconId, DWORD titleId, DWORD helpId);
  BOOL OnInitDialog() override;
  // Adds a label and a field at dialog-unit rectangles.
  QLabel* AddLabel(int ctrlId, int x, int y, int cx, int cy);
  void AddField(QWidget* field, int ctrlId, int x, int y, int cx, int cy, DWORD maxLength, bool upper);
  void AddButtons(int x, int y);
  void UpdateOK(bool atStart);
  virtual bool oRunTest() = 0;
  virtual void Collect() = 0;
  static std::wstring sLabel(eLanguage language, DWORD id, const std::wstring& text);

  eInputKind meKind;
  eLanguage meLanguage;
  DWORD muTitleID;
  SInputOKRule mRule;
  QWidget* mpFirst = nullptr;
  QWidget* mpSecond = nullptr;
  QWidget* mpThird = nullptr;
};

class CDlgInput : public CDlgInputBase {
  Q_OBJECT
 public:
  using TestFunction = bool (*)(const CWnd* dialog, const std::wstring& text);
  CDlgInput(eLanguage language, DWORD iconId, DWORD titleId, const std::wstring& prompt, DWORD helpId,
            DWORD maxLength);
  CDlgInput(eLanguage language, DWORD iconId, DWORD titleId, DWORD promptId, DWORD helpId, DWORD maxLength);
  void SetTestFctn(TestFunction test) { mpTest = test; }
  void SetUpperCase() { mbUpper = true; }
  void SetOKEnabled() { mRule.bOKAtStart = true; }
  void SetDropFileType(CEditDrop::eFileType type) { mField.SetFileType(type); }
  void SetDropRestrictExt(const std::wstring& list) { mField.RestrictExtension(list); }
  CEditDrop& rGetField() { return mField; }

  std::wstring msText;

 protected:
  BOOL OnInitDialog() override;
  bool oRunTest() override { return !mpTest || mpTest(this, msText); }
  void Collect() override;

 private:
  void Layout(DWORD promptId, const std::wstring& prompt, DWORD maxLength);
  CEditDrop mField;
  TestFunction mpTest = nullptr;
  bool mbUpper = false;
  DWORD muMaxLength;
};

class CDlgInput1 : public CDlgInputBase {
  Q_OBJECT
 public:
  using TestFunction = bool (*)(const CWnd* dialog, const std::wstring& text);
  CDlgInput1(eLanguage language, DWORD iconId, DWORD titleId, const std::wstring& prompt, DWORD helpId,
             DWORD maxLength);
  CDlgInput1(eLanguage language, DWORD iconId, DWORD titleId, DWORD promptId, DWORD helpId, DWORD maxLength);
  void SetTestFctn(TestFunction test) { mpTest = test; }
  void SetUpperCase() { mbUpper = true; }
  void SetOKEnabled() { mRule.bOKAtStart = true; }
  void SetEmptyAllowed() { mRule.bEmptyAllowed = true; }

  std::wstring msText;

 protected:
  BOOL OnInitDialog() override;
  bool oRunTest() override { return !mpTest || mpTest(this, msText); }
  void Collect() override;

 private:
  CEditHScroll mField;
  TestFunction mpTest = nullptr;
  bool mbUpper = false;
  DWORD muMaxLength;
  DWORD muPromptID;
  std::wstring msPrompt;
};

// The dialogs with a name and a description (and a note).
class CDlgInput2 : public CDlgInputBase {
  Q_OBJECT
 public:
  using TestFunction = bool (*)(const CWnd* dialog, const std::wstring& name, const std::wstring& description);
  CDlgInput2(eLanguage language, DWORD iconId, DWORD titleId, const std::wstring& nameLabel,
             const std::wstring& descriptionLabel, DWORD helpId, DWORD nameMax, DWORD descriptionMax);
  CDlgInput2(eLanguage language, DWORD iconId, DWORD titleId, DWORD nameLabelId, DWORD descriptionLabelId,
             DWORD helpId, DWORD nameMax, DWORD descriptionMax);
  void SetTestFctn(TestFunction test) { mpTest = test; }
  void SetUpperCase(bool name, bool description) { mbNameUpper = name, mbDescUpper = description; }
  void SetData(const std::wstring& name, const std::wstring& description) { msName = name, msDescription = description; }

  std::wstring msName;
  std::wstring msDescription;

 protected:
  BOOL OnInitDialog() override;
  bool oRunTest() override { return !mpTest || mpTest(this, msName, msDescription); }
  void Collect() override;

 private:
  QLineEdit mName;
  CEditHScroll mDescription;
  TestFunction mpTest = nullptr;
  bool mbNameUpper = false, mbDescUpper = false;
  DWORD muNameMax, muDescMax;
  DWORD muNameLabelID, muDescLabelID;
  std::wstring msNameLabel, msDescLabel;
};

class CDlgInput2Small : public CDlgInputBase {
  Q_OBJECT
 public:
  using TestFunction = bool (*)(const CWnd* dialog, const std::wstring& name, const std::wstring& description);
  CDlgInput2Small(eLanguage language, DWORD iconId, DWORD titleId, DWORD nameLabelId, DWORD descriptionLabelId,
                  DWORD helpId, DWORD nameMax, DWORD descriptionMax);
  void SetTestFctn(TestFunction test) { mpTest = test; }
  void SetUpperCase(bool name, bool description) { mbNameUpper = name, mbDescUpper = description; }
  void SetNotEmpty(bool name, bool description) { mRule.bNameRequired = name, mRule.bDescriptionRequired = description; }
  void SetData(const std::wstring& name, const std::wstring& description) { msName = name, msDescription = description; }

  std::wstring msName;
  std::wstring msDescription;

 protected:
  BOOL OnInitDialog() override;
  bool oRunTest() override { return !mpTest || mpTest(this, msName, msDescription); }
  void Collect() override;

 private:
  QLineEdit mName;
  QLineEdit mDescription;
  TestFunction mpTest = nullptr;
  bool mbNameUpper = false, mbDescUpper = false;
  DWORD muNameMax, muDescMax;
  DWORD muNameLabelID, muDescLabelID;
};

class CDlgInput3 : public CDlgInputBase {
  Q_OBJECT
 public:
  using TestFunction = bool (*)(const CWnd* dialog, const std::wstring& name, const std::wstring& description,
                                const std::wstring& note);
  CDlgInput3(eLanguage language, DWORD iconId, DWORD titleId, const std::wstring& nameLabel,
             const std::wstring& descriptionLabel, const std::wstring& noteLabel, DWORD helpId, DWORD nameMax,
             DWORD descriptionMax, DWORD noteMax);
  CDlgInput3(eLanguage language, DWORD iconId, DWORD titleId, DWORD nameLabelId, DWORD descriptionLabelId,
             DWORD noteLabelId, DWORD helpId, DWORD nameMax, DWORD descriptionMax, DWORD noteMax);
  void SetTestFctn(TestFunction test) { mpTest = test; }
  // The second flag rules the description and the note.
  void SetUpperCase(bool name, bool description) { mbNameUpper = name, mbDescUpper = description; }
  void SetData(const std::wstring& name, const std::wstring& description, const std::wstring& note) {
    msName = name, msDescription = description, msNote = note;
  }

  std::wstring msName;
  std::wstring msDescription;
  std::wstring msNote;

 protected:
  BOOL OnInitDialog() override;
  bool oRunTest() override { return !mpTest || mpTest(this, msName, msDescription, msNote); }
  void Collect() override;

 private:
  QLineEdit mName;
  CEditHScroll mDescription;
  CEditHScroll mNote;
  TestFunction mpTest = nullptr;
  bool mbNameUpper = false, mbDescUpper = false;
  DWORD muNameMax, muDescMax, muNoteMax;
  DWORD muLabelIDs[3];
  std::wstring msLabels[3];
};
