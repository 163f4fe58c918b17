// The name of a new graphic built from the ICN of a template graphic.
#pragma once

#include <array>
#include <string>

#include "fenestra/dialogs.h"
#include "quillon/dialogs/icn_name.h"

class QComboBox;
class QLineEdit;

namespace quillon {

class CDlgFileNewICN : public CDialogVX {
  Q_OBJECT
 public:
  CDlgFileNewICN(const std::wstring& templateFileName, CWnd* parent = nullptr);
  // Takes the parts from the template; false when it is no valid ICN.
  bool oSetFromFileName();
  // After IDOK: the new name with its extension.
  void GetFileName(std::wstring& name) const { name = msResult; }
  void OnOK() override;
  // 0 the prefix, 1 to 9 the parts.
  QLineEdit* pGetEdit(int index) const { return mpEdits[static_cast<std::size_t>(index)]; }
  QComboBox* pGetExtension() const { return mpExtension; }

 public:
  BOOL OnInitDialog() override;

 private:
  std::wstring msTemplate, msResult;
  SIcnParts mParts;
  std::array<QLineEdit*, 10> mpEdits{};
  QComboBox* mpExtension = nullptr;
};

}  // namespace quillon
