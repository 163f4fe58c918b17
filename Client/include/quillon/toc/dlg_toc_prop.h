// CDlgTocProp: a TOC's name, description and stored versions; read-only
// from the editor, editable from the administration (which stores).
#pragma once

#include <string>

#include "fenestra/dialogs.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace quillon {

class CDlgTocProp : public CDialogVX {
 public:
  using CheckFunction = bool (*)(CDlgTocProp& dialog, const std::wstring& name, const std::wstring& description);
  CDlgTocProp(int tocId, const std::wstring& name, bool editable, CWnd* parent);

  // 3 when the properties cannot be read; else IDOK or IDCANCEL.
  int DoModal() override;
  void OnOK() override;
  void GetNameAndDescription(std::wstring& name, std::wstring& description) const;
  CheckFunction mpfnCheck = nullptr;
  // Reads the description and versions; false when the server refused.
  bool oRead();

  QTreeWidget& rGetVersions() { return *mpVersions; }
  QPushButton& rGetOK() { return *mpOK; }
  QPushButton& rGetCancel() { return *mpCancel; }
  QLineEdit& rGetName() { return *mpName; }

 private:
  int miTocId;
  std::wstring msName;
  std::wstring msDescription;
  bool mbRead = false;
  QLineEdit* mpName;
  QPlainTextEdit* mpDescription;
  QTreeWidget* mpVersions;
  QPushButton* mpOK;
  QPushButton* mpCancel;
};

}  // namespace quillon
