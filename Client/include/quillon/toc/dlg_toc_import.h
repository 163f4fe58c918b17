// CDlgTocImport: which kind of TOC import is meant and whether the imported
// TOC is shown afterwards.
#pragma once

#include "fenestra/dialogs.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace quillon {

// The last answer to "Show the imported TOC" in this program run.
extern bool goShowImportedToc;

class CDlgTocImport : public CDialogVX {
 public:
  explicit CDlgTocImport(CWnd* parent);

  // 0 a new TOC, 1 an existing TOC in a new language, 2 overwrite an
  // existing TOC; valid after OK (-1 before a choice).
  int miImportKind = -1;

  QPushButton& rGetOK() { return *mpOK; }
  QCheckBox& rGetShow() { return *mpShow; }
  QRadioButton& rGetKind(int kind) { return *mpKinds[kind]; }
  void OnOK() override;

 protected:
  BOOL OnInitDialog() override;

 private:
  QRadioButton* mpKinds[3];
  QCheckBox* mpShow;
  QPushButton* mpOK;
};

}  // namespace quillon
