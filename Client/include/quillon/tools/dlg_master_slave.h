// The dialog of one master/slave rule: a file with the master extension has
// a slave file with the slave extension, optionally generated at a given
// resolution. The master/slave page of the project administration fills it
// and takes the values back after OK.
#pragma once

#include <string>

#include "fenestra/dialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// A rule as the master/slave page holds it (the server's record has the
// name SMasterSlaveRule).
struct SMasterSlaveMapping {
  int miEntryState = 0;  // the page's: new, changed
  int miId = 0;
  std::wstring msMasterExt;
  std::wstring msSlaveExt;
  bool moDocuments = true;
  bool moAutoGenerate = false;
  int miDpi = 0;  // 0: none
};

// The page's duplicate test: another rule of the kind (other id, not
// deleted) with the same two extensions, compared without case.
class IMasterSlaveRules {
 public:
  virtual ~IMasterSlaveRules() = default;
  virtual bool oMappingExists(int id, const std::wstring& master, const std::wstring& slave, bool documents) const = 0;
};

// What the user entered.
struct SMasterSlaveEntry {
  int miRuleId = 0;
  bool moDocumentsChecked = false;
  bool moGraphicsChecked = false;
  bool moAutoGenerate = false;
  std::wstring msMasterExt, msSlaveExt, msDpi;
};
// The resolution field is open only for generated slaves of "cgm" masters.
bool oMasterSlaveDpiEnabled(bool autoGenerate, const std::wstring& masterExt);

// The first failing test of OK: its message (0: valid), the field to select
// and the resolution read.
struct SMasterSlaveVerdict {
  enum eField { kNone, kMaster, kSlave, kDpi };
  DWORD muMessage = 0;
  eField meField = kNone;
  int miDpi = 0;
};
SMasterSlaveVerdict CheckMasterSlaveEntry(const SMasterSlaveEntry& entry, const IMasterSlaveRules* rules);

class CDlgMasterSlave : public CDialogVX {
  Q_OBJECT
 public:
  explicit CDlgMasterSlave(const IMasterSlaveRules* page);

  void SetMapping(const SMasterSlaveMapping& rule);
  void GetMapping(SMasterSlaveMapping& rule) const;
  void OnOK() override;

  QRadioButton* pGetKindButton(bool documents) const { return documents ? mpDocuments : mpGraphics; }
  QCheckBox* pGetAutoGenerate() const { return mpAuto; }
  QLineEdit* pGetEdit(SMasterSlaveVerdict::eField field) const;

 protected:
  BOOL OnInitDialog() override;

 private:
  void UpdateResolution();
  SMasterSlaveEntry Entry() const;

  const IMasterSlaveRules* mpPage;
  int miRuleId = 0;
  int miDpi = 0;
  SMasterSlaveMapping mRule;
  QRadioButton* mpDocuments = nullptr;
  QRadioButton* mpGraphics = nullptr;
  QCheckBox* mpAuto = nullptr;
  QLineEdit* mpMaster = nullptr;
  QLineEdit* mpSlave = nullptr;
  QLabel* mpDpiLabel = nullptr;
  QLineEdit* mpDpi = nullptr;
};
