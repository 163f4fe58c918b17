// The choice of one language of the server's list, optionally
// "language-neutral": the document language or the language of a file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fenestra/dialogs.h"
#include "quillon/dialogs/language_choice.h"

class QListWidget;
class QPushButton;

namespace quillon {

class CDlgFileLangSel : public CDialogVX {
  Q_OBJECT
 public:
  explicit CDlgFileLangSel(bool offerNeutral, CWnd* parent = nullptr);
  // The language to preselect; before DoModal.
  void SetLanguage(std::int32_t id) { miLanguage = id; }
  // After OK: false when no language was chosen, else the chosen id.
  bool oGetLanguage(std::int32_t* id) const;
  const std::wstring& rsGetCode() const { return msLanguageCode; }
  void OnOK() override;
  QListWidget* pGetList() const { return mpList; }
  QPushButton* pGetOk() const { return mpOk; }

 public:
  BOOL OnInitDialog() override;

 private:
  bool moOfferNeutral;
  std::int32_t miLanguage = 0;
  std::wstring msLanguageName, msLanguageCode;
  std::unique_ptr<CLanguageChoice> mpChoice;
  QListWidget* mpList = nullptr;
  QPushButton* mpOk = nullptr;
};

}  // namespace quillon
